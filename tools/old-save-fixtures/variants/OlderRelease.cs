// An earlier build of the old release, compiled on its own into "Brackenly, Version=1.10.2.0": its
// records declare their members in another order, some as auto-properties, and lack members that
// later builds added (no notificationData, no SlotsDict, no damage lesson, no install version, no
// speed boost, the tutorial step kept as a plain integer). Writes "older.bin" into the folder given.
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.10.2.0")]

namespace orrivex.data
{
    [Serializable]
    public class AnalyticsData
    {
        public float lifetimeActiveDuration;
        public DateTime firstLifetimePlayTime;
        public DateTime firstCurrentPrestigePlayTime;
        public float currentPrestigeActiveDuration;
    }

    [Serializable]
    public class EnemyInstance
    {
        public int enemySubLevel;
        public int enemyLevel;
        public int enemyIndex;
    }

    [Serializable]
    public class InventoryData
    {
        public int playerCrystal { get; set; }
        public bool dailySpinUsed { get; set; }
        public int bonusSpinCount { get; set; }
    }

    [Serializable]
    public class PersistentPlayerData
    {
        public int tutorialState;
        public int prestigeCount;
        public int lifetimeMaxWeaponLevel;
        public int lifetimeMaxWave;
        public int lastOpenedVersion;
        public bool gameRated;
        public bool prestigeTutorialShown;
    }

    [Serializable]
    public class PrestigeInstancePlayerData
    {
        public float weaponsDamageMultiplier;
        public int playerXp;
        public int playerLevel;
        public double playerGold;
        public int maxMergeLevel;
        public DateTime lastActiveTime;
    }

    [Serializable]
    public class TimestampData
    {
        public DateTime spinResetTime;
        public DateTime lastDailyLoginTime;
        public DateTime firstDailyLoginTime;
        public DateTime buyWeaponWithAdTime;
    }

    [Serializable]
    public class WeaponInstance
    {
        public int typeId;
        public int slotId;
        public bool isCrateOpened;
        public int instanceId;
    }

    [Serializable]
    public class SlotInstance
    {
        public int weaponInstanceId = -1;
        public int instanceId;
    }

    [Serializable]
    public class WeaponStoreInstance
    {
        public int typeId;
        public int boughtCount;
    }

    [Serializable]
    public class PersistentData
    {
        public Dictionary<int, WeaponStoreInstance> WeaponsStoreDict { get; set; }
        public Dictionary<int, WeaponInstance> WeaponsDict { get; set; }
        public List<SlotInstance> MergeSlots { get; set; }
        public List<SlotInstance> PlatformSlots { get; set; }
        public TimestampData timestampData = new TimestampData();
        public PrestigeInstancePlayerData playerData = new PrestigeInstancePlayerData();
        public PersistentPlayerData persistentPlayerData = new PersistentPlayerData();
        public InventoryData inventoryData = new InventoryData();
        public EnemyInstance enemyData = new EnemyInstance();
        public AnalyticsData analyticsData = new AnalyticsData();

        public PersistentData()
        {
            WeaponsStoreDict = new Dictionary<int, WeaponStoreInstance>();
            WeaponsDict = new Dictionary<int, WeaponInstance>();
            MergeSlots = new List<SlotInstance>();
            PlatformSlots = new List<SlotInstance>();
        }
    }
}

public static class OlderRelease
{
    static DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
    {
        return new DateTime(y, mo, d, h, mi, s, DateTimeKind.Local);
    }

    public static int Main(string[] args)
    {
        var d = new orrivex.data.PersistentData();
        d.analyticsData.firstCurrentPrestigePlayTime = Local(2021, 3, 4, 5, 6, 7);
        d.analyticsData.firstLifetimePlayTime = Local(2021, 3, 4, 5, 6, 7);
        d.analyticsData.currentPrestigeActiveDuration = 7200.5f;
        d.analyticsData.lifetimeActiveDuration = 7200.5f;
        d.enemyData.enemyIndex = 1;
        d.enemyData.enemyLevel = 12;
        d.enemyData.enemySubLevel = 3;
        d.inventoryData.bonusSpinCount = 1;
        d.inventoryData.dailySpinUsed = true;
        d.inventoryData.playerCrystal = 77;
        d.persistentPlayerData.tutorialState = 12; // MainTutorialFinished
        d.persistentPlayerData.lifetimeMaxWave = 12;
        d.persistentPlayerData.lifetimeMaxWeaponLevel = 4;
        d.persistentPlayerData.lastOpenedVersion = 1010002;
        d.playerData.lastActiveTime = Local(2021, 3, 5, 20, 0, 0);
        d.playerData.maxMergeLevel = 4;
        d.playerData.playerGold = 5432.5;
        d.playerData.playerLevel = 5;
        d.playerData.playerXp = 120;
        d.playerData.weaponsDamageMultiplier = 1;
        d.timestampData.buyWeaponWithAdTime = Local(2021, 3, 5, 19, 0, 0);
        d.timestampData.firstDailyLoginTime = Local(2021, 3, 4);
        d.timestampData.lastDailyLoginTime = Local(2021, 3, 5);
        d.timestampData.spinResetTime = Local(2021, 3, 6, 19, 0, 0);
        // Five merge slots in a list with room for eight: the spare places are written as nulls.
        for (int i = 0; i < 5; ++i) d.MergeSlots.Add(new orrivex.data.SlotInstance { instanceId = 100 + i });
        d.PlatformSlots.Add(new orrivex.data.SlotInstance { instanceId = 200, weaponInstanceId = 2 });
        d.WeaponsDict[2] = new orrivex.data.WeaponInstance { instanceId = 2, slotId = 200, typeId = 3, isCrateOpened = true };
        d.WeaponsDict[1] = new orrivex.data.WeaponInstance { instanceId = 1, slotId = 101, typeId = 2, isCrateOpened = false };
        for (int t = 0; t < 4; ++t)
            d.WeaponsStoreDict[t] = new orrivex.data.WeaponStoreInstance { boughtCount = 4 - t, typeId = t };
        using (var file = File.Create(Path.Combine(args[0], "older.bin")))
            new BinaryFormatter().Serialize(file, d);
        return 0;
    }
}
