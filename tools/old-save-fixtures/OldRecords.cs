// The saved-game records of the release that kept its progress in a binary object stream. They are
// compiled into the game build's own assembly ("Brackenly"), so the type and library names in the
// streams are the ones a player's file carries. Renaming a type or a member here changes the
// committed fixtures.
using System;
using System.Collections.Generic;

namespace orrivex.data
{
    public enum TutorialState
    {
        Welcome1, Welcome2, PurchaseWeapon1, PurchaseWeapon2, MergeWeapons1, MergeWeapons2,
        Placement1, Placement2, CrateSpawn, StoreButton, PurchaseFromStore, TapExplanation,
        MainTutorialFinished, DamageTaken, Prestige1, Prestige2, Finished
    }

    [Serializable]
    public class AnalyticsData
    {
        public float currentPrestigeActiveDuration;
        public DateTime firstCurrentPrestigePlayTime;
        public DateTime firstLifetimePlayTime;
        public float lifetimeActiveDuration;
    }

    [Serializable]
    public class EnemyInstance
    {
        public int enemyIndex;
        public int enemyLevel;
        public int enemySubLevel;
    }

    [Serializable]
    public class InventoryData
    {
        public int bonusSpinCount;
        public bool dailySpinUsed;
        public int playerCrystal;
    }

    [Serializable]
    public class NotificationData
    {
        public int inactiveId;
        public int offlineEarningsLimitId;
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
    }

    [Serializable]
    public class PrestigeInstancePlayerData
    {
        public DateTime lastActiveTime;
        public int maxMergeLevel;
        public double playerGold;
        public int playerLevel;
        public int playerXp;
        public float speedBoostDuration;
        public float weaponsDamageMultiplier;
    }

    [Serializable]
    public class TimestampData
    {
        public DateTime buyWeaponWithAdTime;
        public DateTime firstDailyLoginTime;
        public DateTime lastDailyLoginTime;
        public DateTime spinResetTime;
    }

    [Serializable]
    public class WeaponInstance
    {
        public int instanceId;
        public bool isCrateOpened;
        public int slotId;
        public int typeId;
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

        public List<SlotInstance> PlatformSlots { get; set; }
        public List<SlotInstance> MergeSlots { get; set; }
        public Dictionary<int, WeaponInstance> WeaponsDict { get; set; }
        public Dictionary<int, WeaponStoreInstance> WeaponsStoreDict { get; set; }
        public Dictionary<int, SlotInstance> SlotsDict { get; set; }

        public PersistentData()
        {
            PlatformSlots = new List<SlotInstance>();
            MergeSlots = new List<SlotInstance>();
            WeaponsDict = new Dictionary<int, WeaponInstance>();
            WeaponsStoreDict = new Dictionary<int, WeaponStoreInstance>();
            SlotsDict = new Dictionary<int, SlotInstance>();
        }
    }
}
