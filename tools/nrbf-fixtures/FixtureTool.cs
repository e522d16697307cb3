// Writes the codec's fixture files with the platform's real binary serialiser, and reads files the
// game wrote back, printing what it found, so tests can prove both directions against the real thing.
//
//   mono nrbf-fixtures.exe write DIR              every fixture into DIR
//   mono nrbf-fixtures.exe read-dictionary FILE   a Dictionary<string, object>, one entry a line
//   mono nrbf-fixtures.exe read-list FILE         a List<string>, one item a line
//   mono nrbf-fixtures.exe rebuild FILE OUT       refills a fresh dictionary or list from FILE, writes it
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using orrivex.fixtures;

public static class FixtureTool
{
    public static int Main(string[] args)
    {
        try
        {
            if (args.Length == 2 && args[0] == "write") return Write(args[1]);
            if (args.Length == 2 && args[0] == "read-dictionary") return PrintDictionary(args[1]);
            if (args.Length == 2 && args[0] == "read-list") return PrintList(args[1]);
            if (args.Length == 3 && args[0] == "rebuild") return Rebuild(args[1], args[2]);
            Console.Error.WriteLine("usage: nrbf-fixtures write DIR | read-dictionary FILE | read-list FILE | rebuild FILE OUT");
            return 2;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("error: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }

    static void Save(string dir, string name, object graph)
    {
        using (var file = File.Create(Path.Combine(dir, name)))
            new BinaryFormatter().Serialize(file, graph);
    }

    // Texts are built at run time so that equal texts stay distinct objects, as in a running game.
    static string Fresh(string s)
    {
        return new string(s.ToCharArray());
    }

    static int Write(string dir)
    {
        Directory.CreateDirectory(dir);

        var properties = new Dictionary<string, object>();
        properties["user_id"] = "player-0042";
        properties["level"] = 12;
        properties["gold"] = 1234567.25;
        properties["ratio"] = 0.1f;
        properties["first_seen"] = 1700000000123L;
        properties["premium"] = true;
        properties["price"] = 4.99m;
        properties["mode"] = FixtureMode.Hard;
        properties["name"] = "Zo\u00eb \u2713";
        properties["tier"] = FixtureTier.Gold;
        properties["mode_again"] = FixtureMode.Easy;
        properties["lowest"] = int.MinValue;
        properties["empty"] = "";
        Save(dir, "user_properties.bin", properties);

        Save(dir, "user_properties_empty.bin", new Dictionary<string, object>());

        var many = new Dictionary<string, object>();
        for (int i = 0; i < 40; ++i) many["k" + i] = i;
        Save(dir, "user_properties_many.bin", many);

        var events = new List<string>();
        events.Add(Fresh("{\"type\":\"session_start\",\"time\":1700000000123}"));
        events.Add(Fresh("{\"type\":\"button\",\"screen_name\":\"Caf\u00e9\"}"));
        events.Add(Fresh("{\"type\":\"wavePassed\",\"wave\":12}"));
        Save(dir, "event_log.bin", events);

        Save(dir, "event_log_empty.bin", new List<string>());

        var longLog = new List<string>();
        for (int i = 0; i < 600; ++i) longLog.Add("e" + i);
        Save(dir, "event_log_many.bin", longLog);

        // What the analytics client itself could leave: a property set to null (SetUserID(null)), values
        // of kinds an event refuses (a char, a date-time, a short, a truth value), a text shared by two
        // entries, and texts long enough to need a three-byte length (past 16383 bytes), astral-plane too.
        var odd = new Dictionary<string, object>();
        string idfa = Fresh("6f1c2d3e-0000-4a5b-8c9d-0123456789ab");
        var longText = new StringBuilder();
        for (int i = 0; i < 1700; ++i) longText.Append("\u00e4\u20ac\U0001F3F0 ");
        odd["idfa"] = idfa;
        odd["user_id"] = null;
        odd["a"] = 430003.333;
        odd["initial"] = 'Z';
        odd["since"] = new DateTime(2021, 5, 1, 12, 0, 0, DateTimeKind.Utc);
        odd["small"] = (short)-5;
        odd["rated"] = false;
        odd["idfa_copy"] = idfa;
        odd["long"] = longText.ToString();
        odd["d"] = "saf";
        Save(dir, "user_properties_odd.bin", odd);

        var longEvents = new List<string>();
        longEvents.Add("{\"type\":\"button\",\"screen_name\":\"" + longText + "\"}");
        longEvents.Add(Fresh("{\"type\":\"session_start\",\"line\":\"\u2028\"}"));
        Save(dir, "event_log_long.bin", longEvents);

        Save(dir, "object_graph.bin", BuildEverything());
        return 0;
    }

    static Everything BuildEverything()
    {
        var e = new Everything();
        e.point.x = 1;
        e.point.y = 2;
        e.boxedPoint = e.point;
        var one = new Node { name = "one" };
        var two = new Node { name = "two", next = one, numbers = new int[] { 1, 2, 3 } };
        one.next = two;
        e.objects = new object[] { 1, "x", null, null, null, one, e.point, null };
        e.texts = new string[300];
        e.texts[0] = "first";
        e.texts[299] = "last";
        e.jagged = new int[][] { new int[] { 1 }, null, new int[] { 2, 3 } };
        e.grid = new int[2, 3] { { 1, 2, 3 }, { 4, 5, 6 } };
        e.nodes = new Node[] { two, one, null };
        e.nodeList = new List<Node> { one };
        return e;
    }

    static object Load(string file)
    {
        using (var stream = File.OpenRead(file))
            return new BinaryFormatter().Deserialize(stream);
    }

    // Fills a fresh collection with what FILE holds, in order, and writes it: what the serialiser
    // writes for the same content, to compare with the game's own bytes.
    static int Rebuild(string file, string output)
    {
        object loaded = Load(file);
        object rebuilt;
        if (loaded is Dictionary<string, object>)
        {
            var dict = new Dictionary<string, object>();
            foreach (var entry in (Dictionary<string, object>)loaded) dict[entry.Key] = entry.Value;
            rebuilt = dict;
        }
        else if (loaded is List<string>)
        {
            var list = new List<string>();
            foreach (var item in (List<string>)loaded) list.Add(item);
            rebuilt = list;
        }
        else
        {
            throw new InvalidDataException("neither a Dictionary<string, object> nor a List<string>: " + loaded.GetType());
        }
        Save(Path.GetDirectoryName(Path.GetFullPath(output)), Path.GetFileName(output), rebuilt);
        return 0;
    }

    static int PrintDictionary(string file)
    {
        var dict = (Dictionary<string, object>)Load(file);
        var output = new StringBuilder();
        output.Append("count ").Append(dict.Count).Append('\n');
        foreach (var entry in dict)
            output.Append(Escape(entry.Key)).Append('\t').Append(Describe(entry.Value)).Append('\n');
        Console.Out.Write(output.ToString());
        return 0;
    }

    static int PrintList(string file)
    {
        var list = (List<string>)Load(file);
        var output = new StringBuilder();
        output.Append("count ").Append(list.Count).Append('\n');
        foreach (var item in list) output.Append(item == null ? "null" : Escape(item)).Append('\n');
        Console.Out.Write(output.ToString());
        return 0;
    }

    static string Describe(object value)
    {
        var inv = CultureInfo.InvariantCulture;
        if (value == null) return "Null";
        if (value is string) return "String\t" + Escape((string)value);
        if (value is bool) return "Boolean\t" + ((bool)value ? "true" : "false");
        if (value is int) return "Int32\t" + ((int)value).ToString(inv);
        if (value is long) return "Int64\t" + ((long)value).ToString(inv);
        if (value is float) return "Single\t0x" + BitConverter.ToInt32(BitConverter.GetBytes((float)value), 0).ToString("X8");
        if (value is double) return "Double\t0x" + BitConverter.DoubleToInt64Bits((double)value).ToString("X16");
        if (value is decimal) return "Decimal\t" + ((decimal)value).ToString(inv);
        if (value is Enum)
        {
            var type = value.GetType();
            return "Enum\t" + type.FullName + "\t" + type.Assembly.FullName + "\t" + Enum.GetUnderlyingType(type).Name +
                   "\t" + Convert.ToInt64(value, inv).ToString(inv);
        }
        return "Other\t" + value.GetType().FullName;
    }

    // Every UTF-16 unit outside printable ASCII, and the backslash, as \uXXXX.
    static string Escape(string s)
    {
        var sb = new StringBuilder();
        foreach (char c in s)
        {
            if (c < 0x20 || c > 0x7E || c == '\\') sb.Append("\\u").Append(((int)c).ToString("X4"));
            else sb.Append(c);
        }
        return sb.ToString();
    }
}
