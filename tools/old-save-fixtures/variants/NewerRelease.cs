// A later build of the old release, compiled on its own into "OrrivexGame, Version=2.4.1.0": every
// record carries members this game does not know, of every kind the serialiser writes (texts null,
// empty, long and beyond the Basic Multilingual Plane, texts and records shared by reference, arrays
// and lists null, empty and with spare room, dictionaries of texts, enumerations, date-times, time
// spans, decimals, a large list), and the run's record inherits members from a base class. Writes
// "newer.bin" into the folder given.
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("2.4.1.0")]

namespace orrivex.data
{
    public enum TutorialState
    {
        Welcome1, Welcome2, PurchaseWeapon1, PurchaseWeapon2, MergeWeapons1, MergeWeapons2,
        Placement1, Placement2, CrateSpawn, StoreButton, PurchaseFromStore, TapExplanation,
        MainTutorialFinished, DamageTaken, Prestige1, Prestige2, Finished
    }

    public enum Skin : byte { Plain = 0, Gilded = 7 }

    [Serializable]
    public class AnalyticsData
    {
        public float currentPrestigeActiveDuration;
        public DateTime firstCurrentPrestigePlayTime;
        public DateTime firstLifetimePlayTime;
        public float lifetimeActiveDuration;
        public TimeSpan longestSession;
        public string campaign;
        public string[] seenScreens;
    }

    [Serializable]
    public class EnemyInstance
    {
        public int enemyIndex;
        public int enemyLevel;
        public int enemySubLevel;
        public string bossName;
    }

    [Serializable]
    public class InventoryData
    {
        public int bonusSpinCount;
        public bool dailySpinUsed;
        public int playerCrystal;
        public decimal lastPrice;
        public Dictionary<string, int> tokens = new Dictionary<string, int>();
    }

    [Serializable]
    public class NotificationData
    {
        public int inactiveId;
        public int offlineEarningsLimitId;
        public List<int> scheduled;
    }

    [Serializable]
    public class PersistentPlayerData
    {
        public int lifetimeMaxWave;
        public int lifetimeMaxWeaponLevel;
        public int prestigeCount;
        public TutorialState tutorialState;
        public bool gameRated;
        public bool prestigeTutorialShown;
        public bool damageTakenTutorialShown;
        public int lastOpenedVersion;
        public int installVersion;
        public string playerName;
        public int? favouriteType;
        public long totalTaps;
        public char rank;
    }

    [Serializable]
    public class PlayerProgress
    {
        public int playerLevel;
        public int playerXp;
        private int checksum = 12345;
        public int Checksum { get { return checksum; } }
    }

    [Serializable]
    public class PrestigeInstancePlayerData : PlayerProgress
    {
        public DateTime lastActiveTime;
        public int maxMergeLevel;
        public double playerGold;
        public float speedBoostDuration;
        public float weaponsDamageMultiplier;
        public EnemyInstance lastBoss;
    }

    [Serializable]
    public class TimestampData
    {
        public DateTime buyWeaponWithAdTime;
        public DateTime firstDailyLoginTime;
        public DateTime lastDailyLoginTime;
        public DateTime spinResetTime;
        public DateTime lastBossTime;
    }

    [Serializable]
    public class WeaponInstance
    {
        public int instanceId;
        public bool isCrateOpened;
        public int slotId;
        public int typeId;
        public string nickname;
        public Skin skin;
        public DateTime placedAt;
        [NonSerialized] public object model;
    }

    [Serializable]
    public class SlotInstance
    {
        public int instanceId;
        public int weaponInstanceId = -1;
        [NonSerialized] public object model;
    }

    [Serializable]
    public class WeaponStoreInstance
    {
        public int boughtCount;
        public int typeId;
        public double lastPrice;
    }

    [Serializable]
    public class PersistentData
    {
        public AnalyticsData analyticsData = new AnalyticsData();
        public EnemyInstance enemyData = new EnemyInstance();
        public InventoryData inventoryData = new InventoryData();
        public NotificationData notificationData = new NotificationData();
        public PersistentPlayerData persistentPlayerData = new PersistentPlayerData();
        public PrestigeInstancePlayerData playerData = new PrestigeInstancePlayerData();
        public TimestampData timestampData = new TimestampData();
        public List<string> news;
        public List<long> goldHistory;
        public int[] emptyNumbers = new int[0];
        public int[] noNumbers;
        public object extra;

        public List<SlotInstance> PlatformSlots { get; set; }
        public List<SlotInstance> MergeSlots { get; set; }
        public Dictionary<int, WeaponInstance> WeaponsDict { get; set; }
        public Dictionary<int, WeaponStoreInstance> WeaponsStoreDict { get; set; }
        public Dictionary<int, SlotInstance> SlotsDict { get; set; }
        public Dictionary<string, string> Labels { get; set; }

        public PersistentData()
        {
            PlatformSlots = new List<SlotInstance>();
            MergeSlots = new List<SlotInstance>();
            WeaponsDict = new Dictionary<int, WeaponInstance>();
            WeaponsStoreDict = new Dictionary<int, WeaponStoreInstance>();
            SlotsDict = new Dictionary<int, SlotInstance>();
            Labels = new Dictionary<string, string>();
        }
    }
}

public static class NewerRelease
{
    static DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
    {
        return new DateTime(y, mo, d, h, mi, s, DateTimeKind.Local);
    }

    // Built at run time so that equal texts are distinct objects unless shared on purpose.
    static string Fresh(string s)
    {
        return new string(s.ToCharArray());
    }

    public static int Main(string[] args)
    {
        var d = new orrivex.data.PersistentData();
        string name = Fresh("Zo\u00eb \u2713 \U0001F3F0 \u0627\u0644\u0642\u0644\u0639\u0629");
        var longText = new StringBuilder();
        for (int i = 0; i < 3000; ++i) longText.Append("\u00e4\u20ac\U0001F5E1 ");

        d.analyticsData.firstCurrentPrestigePlayTime = Local(2023, 8, 1, 10, 0, 0);
        d.analyticsData.firstLifetimePlayTime = Local(2022, 2, 2, 2, 2, 2);
        d.analyticsData.currentPrestigeActiveDuration = 5000.75f;
        d.analyticsData.lifetimeActiveDuration = 250000.5f;
        d.analyticsData.longestSession = TimeSpan.FromHours(3.5);
        d.analyticsData.campaign = null;
        d.analyticsData.seenScreens = new string[] { "store", null, name, "" };
        d.enemyData.enemyIndex = 3;
        d.enemyData.enemyLevel = 88;
        d.enemyData.enemySubLevel = 9;
        d.enemyData.bossName = longText.ToString();
        d.inventoryData.bonusSpinCount = 4;
        d.inventoryData.playerCrystal = 4321;
        d.inventoryData.lastPrice = 4.99m;
        d.inventoryData.tokens["gold"] = 3;
        d.inventoryData.tokens[name] = 1;
        d.notificationData.inactiveId = 31;
        d.notificationData.offlineEarningsLimitId = 32;
        d.notificationData.scheduled = new List<int>(16) { 31 };
        var life = d.persistentPlayerData;
        life.lifetimeMaxWave = 260;
        life.lifetimeMaxWeaponLevel = 30;
        life.prestigeCount = 2;
        life.tutorialState = orrivex.data.TutorialState.Finished;
        life.gameRated = true;
        life.prestigeTutorialShown = true;
        life.damageTakenTutorialShown = true;
        life.lastOpenedVersion = 2004001;
        life.installVersion = 1012000;
        life.playerName = name;
        life.favouriteType = 17;
        life.totalTaps = 9876543210L;
        life.rank = '\u00df';
        d.playerData.lastActiveTime = Local(2023, 9, 30, 21, 45, 0);
        d.playerData.maxMergeLevel = 28;
        d.playerData.playerGold = 9.87654321e15;
        d.playerData.playerLevel = 61;
        d.playerData.playerXp = 5555;
        d.playerData.speedBoostDuration = 600;
        d.playerData.weaponsDamageMultiplier = 2.25f;
        d.playerData.lastBoss = d.enemyData; // the same record twice
        d.timestampData.buyWeaponWithAdTime = Local(2023, 9, 30, 21, 0, 0);
        d.timestampData.firstDailyLoginTime = Local(2023, 9, 1);
        d.timestampData.lastDailyLoginTime = Local(2023, 9, 30);
        d.timestampData.spinResetTime = Local(2023, 10, 1, 21, 0, 0);
        d.timestampData.lastBossTime = DateTime.MaxValue;
        d.news = new List<string>(10) { name, name, null, Fresh("") };
        d.goldHistory = new List<long>();
        for (long i = 0; i < 20000; ++i) d.goldHistory.Add(i * 1000003L);
        d.extra = d.playerData;
        d.Labels["hello"] = name;
        d.Labels[name] = null;

        string nick = Fresh("Bolt \u26a1");
        int id = 10;
        for (int i = 0; i < 4; ++i)
        {
            var slot = new orrivex.data.SlotInstance { instanceId = 200 + i };
            d.PlatformSlots.Add(slot);
            d.SlotsDict[slot.instanceId] = slot;
            var weapon = new orrivex.data.WeaponInstance
            {
                instanceId = id, isCrateOpened = true, slotId = slot.instanceId, typeId = 25 + i,
                nickname = i % 2 == 0 ? nick : null, skin = (orrivex.data.Skin)(i * 7 % 14),
                placedAt = Local(2023, 9, 30, 20, i, 0)
            };
            slot.weaponInstanceId = id;
            d.WeaponsDict[id++] = weapon;
        }
        for (int i = 0; i < 12; ++i)
        {
            var slot = new orrivex.data.SlotInstance { instanceId = 100 + i };
            d.MergeSlots.Add(slot);
            d.SlotsDict[slot.instanceId] = slot;
        }
        d.WeaponsDict[id++] = new orrivex.data.WeaponInstance { instanceId = id, slotId = 103, typeId = 20, nickname = nick };
        for (int t = 0; t < 30; ++t)
            d.WeaponsStoreDict[t] = new orrivex.data.WeaponStoreInstance { boughtCount = 30 - t, typeId = t, lastPrice = 1.5 * t };
        using (var file = File.Create(Path.Combine(args[0], "newer.bin")))
            new BinaryFormatter().Serialize(file, d);
        return 0;
    }
}
