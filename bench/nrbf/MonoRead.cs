// The reference for the old-file read benchmark: the platform's own binary serialiser (under Mono)
// reading the same files as `old_file_read`, the same way: the whole file in memory first, then the
// full object graph out of it, timed over rounds after a warm-up.
//
//   mono mono-read.exe write DIR         the event logs of 10, 1,000 and 10,000 events into DIR
//   mono mono-read.exe time FILE...      "FILE microseconds-per-read" for each (a kind: prefix is ignored)
//
// Compiled at bench time by scripts/bench.sh with the old records (Brackenly.dll) and the codec's
// fixture types (nrbf-fixtures.dll) beside it, so the serialiser finds every type the files name.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public static class MonoRead
{
    public static int Main(string[] args)
    {
        try
        {
            if (args.Length == 2 && args[0] == "write") return Write(args[1]);
            if (args.Length >= 2 && args[0] == "time") return Time(args);
            Console.Error.WriteLine("usage: mono-read write DIR | time FILE...");
            return 2;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("error: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }

    // Event texts as the analytics client logs them: one JSON object each, about 200 bytes, some
    // with a name outside ASCII.
    static string Event(int i)
    {
        string[] types = { "wavePassed", "button", "weaponMerged", "session_start", "adWatched" };
        string screen = i % 10 == 3 ? "Caf\u00e9 \u2713" : "battle";
        return "{\"type\":\"" + types[i % types.Length] + "\",\"time\":" + (1767000000123L + i * 1750L) +
               ",\"session_id\":\"5f2c9a1e-" + (i / 100).ToString("x4") + "\",\"user_id\":\"player-0042\"," +
               "\"app_version\":\"1.18.3\",\"platform\":\"linux\",\"screen_name\":\"" + screen + "\",\"wave\":" +
               (12 + i % 400) + ",\"gold\":" + (123456.75 + i) + ",\"level\":" + (9 + i % 80) + "}";
    }

    static int Write(string dir)
    {
        Directory.CreateDirectory(dir);
        foreach (int count in new[] { 10, 1000, 10000 })
        {
            var log = new List<string>();
            for (int i = 0; i < count; ++i) log.Add(Event(i));
            using (var file = File.Create(Path.Combine(dir, "event_log_" + count + ".bin")))
                new BinaryFormatter().Serialize(file, log);
        }
        return 0;
    }

    static object Read(byte[] bytes)
    {
        using (var stream = new MemoryStream(bytes, false))
            return new BinaryFormatter().Deserialize(stream);
    }

    // The median of five rounds of at least 0.2 s each, after 0.2 s of warm-up.
    static int Time(string[] args)
    {
        for (int a = 1; a < args.Length; ++a)
        {
            string path = args[a];
            int colon = path.IndexOf(':');
            if (colon > 0 && !File.Exists(path)) path = path.Substring(colon + 1);
            byte[] bytes = File.ReadAllBytes(path);
            var watch = Stopwatch.StartNew();
            long reads = 0;
            while (watch.ElapsedMilliseconds < 200 || reads < 3)
            {
                if (Read(bytes) == null) throw new InvalidDataException(path + " holds null");
                ++reads;
            }
            var rounds = new List<double>();
            for (int r = 0; r < 5; ++r)
            {
                long n = 0;
                watch.Restart();
                while (watch.ElapsedMilliseconds < 200 || n < 3)
                {
                    Read(bytes);
                    ++n;
                }
                rounds.Add(watch.Elapsed.TotalMilliseconds * 1000.0 / n);
            }
            rounds.Sort();
            Console.WriteLine(args[a] + " " + rounds[2].ToString("F3", System.Globalization.CultureInfo.InvariantCulture));
        }
        return 0;
    }
}
