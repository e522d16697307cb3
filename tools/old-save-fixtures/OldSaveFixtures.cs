// Writes old saves the way the earlier release wrote "/gameData.json": one PersistentData of the old
// record tree through the platform's binary serialiser. The values are fixed (no clock, no random)
// so every run writes the same bytes, and the migration tests state what each file must become.
//
//   mono old-save-fixtures.exe DIR    every fixture into DIR
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using orrivex.data;

public static class OldSaveFixtures
{
    public static int Main(string[] args)
    {
        if (args.Length != 1)
        {
            Console.Error.WriteLine("usage: old-save-fixtures DIR");
            return 2;
        }
        try
        {
            Directory.CreateDirectory(args[0]);
            Save(args[0], "fresh.bin", Fresh());
            Save(args[0], "midgame.bin", MidGame());
            Save(args[0], "lategame.bin", LateGame());
            Save(args[0], "odd.bin", Odd());
            Save(args[0], "emptied.bin", Emptied());
            return 0;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("error: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }

    static void Save(string dir, string name, PersistentData data)
    {
        using (var file = File.Create(Path.Combine(dir, name)))
            new BinaryFormatter().Serialize(file, data);
    }

    static DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
    {
        return new DateTime(y, mo, d, h, mi, s, DateTimeKind.Local);
    }

    // The slot records the old battlefield kept: platform slots from 200, merge slots from 100, each
    // also listed in SlotsDict under its id (the same objects, so the stream shares them).
    static void AddSlots(PersistentData data, int platform, int merge)
    {
        for (int i = 0; i < platform; ++i)
        {
            var slot = new SlotInstance { instanceId = 200 + i };
            data.PlatformSlots.Add(slot);
            data.SlotsDict[slot.instanceId] = slot;
        }
        for (int i = 0; i < merge; ++i)
        {
            var slot = new SlotInstance { instanceId = 100 + i };
            data.MergeSlots.Add(slot);
            data.SlotsDict[slot.instanceId] = slot;
        }
    }

    static void AddWeapon(PersistentData data, int instanceId, int slotId, int typeId, bool opened)
    {
        data.WeaponsDict[instanceId] = new WeaponInstance
        {
            instanceId = instanceId, isCrateOpened = opened, slotId = slotId, typeId = typeId
        };
        SlotInstance slot;
        if (data.SlotsDict != null && data.SlotsDict.TryGetValue(slotId, out slot)) slot.weaponInstanceId = instanceId;
    }

    // Straight after the first start of the old release: nothing bought, nothing placed.
    static PersistentData Fresh()
    {
        var d = new PersistentData();
        var start = Local(2021, 5, 1, 12, 0, 0);
        d.analyticsData.firstCurrentPrestigePlayTime = start;
        d.analyticsData.firstLifetimePlayTime = start;
        d.analyticsData.currentPrestigeActiveDuration = 42.5f;
        d.analyticsData.lifetimeActiveDuration = 42.5f;
        d.enemyData.enemyLevel = 1;
        d.enemyData.enemySubLevel = 1;
        d.inventoryData.playerCrystal = 20;
        d.persistentPlayerData.lastOpenedVersion = 1010002;
        d.persistentPlayerData.installVersion = 1010002;
        d.playerData.lastActiveTime = Local(2021, 5, 1, 12, 0, 42);
        d.playerData.maxMergeLevel = 1;
        d.playerData.playerGold = 2000;
        d.playerData.playerLevel = 1;
        d.playerData.weaponsDamageMultiplier = 1;
        d.timestampData.buyWeaponWithAdTime = start;
        d.timestampData.firstDailyLoginTime = Local(2011, 5, 1);
        d.timestampData.lastDailyLoginTime = Local(2021, 5, 1);
        d.timestampData.spinResetTime = start;
        AddSlots(d, 4, 12);
        return d;
    }

    // A few weeks in: ballistas on both areas, one unopened crate, purchases of the first types.
    static PersistentData MidGame()
    {
        var d = new PersistentData();
        d.analyticsData.firstCurrentPrestigePlayTime = Local(2021, 6, 20, 9, 15, 0);
        d.analyticsData.firstLifetimePlayTime = Local(2021, 6, 20, 9, 15, 0);
        d.analyticsData.currentPrestigeActiveDuration = 86400.25f;
        d.analyticsData.lifetimeActiveDuration = 86400.25f;
        d.enemyData.enemyIndex = 2;
        d.enemyData.enemyLevel = 23;
        d.enemyData.enemySubLevel = 4;
        d.inventoryData.bonusSpinCount = 2;
        d.inventoryData.dailySpinUsed = true;
        d.inventoryData.playerCrystal = 145;
        d.notificationData.inactiveId = 17;
        d.notificationData.offlineEarningsLimitId = 18;
        var life = d.persistentPlayerData;
        life.lifetimeMaxWave = 23;
        life.lifetimeMaxWeaponLevel = 5;
        life.tutorialState = TutorialState.MainTutorialFinished;
        life.damageTakenTutorialShown = true;
        life.lastOpenedVersion = 1015004;
        life.installVersion = 1012000;
        d.playerData.lastActiveTime = Local(2021, 7, 14, 22, 30, 5);
        d.playerData.maxMergeLevel = 5;
        d.playerData.playerGold = 183456.75;
        d.playerData.playerLevel = 9;
        d.playerData.playerXp = 340;
        d.playerData.speedBoostDuration = 95.5f;
        d.playerData.weaponsDamageMultiplier = 1;
        d.timestampData.buyWeaponWithAdTime = Local(2021, 7, 14, 22, 40, 0);
        d.timestampData.firstDailyLoginTime = Local(2021, 7, 10);
        d.timestampData.lastDailyLoginTime = Local(2021, 7, 14);
        d.timestampData.spinResetTime = Local(2021, 7, 15, 22, 0, 0);
        AddSlots(d, 4, 12);
        AddWeapon(d, 1, 100, 0, true);
        AddWeapon(d, 4, 200, 3, true);
        AddWeapon(d, 6, 101, 2, true);
        AddWeapon(d, 7, 201, 3, true);
        AddWeapon(d, 8, 103, 1, true);
        AddWeapon(d, 9, 105, 0, false);
        int[] bought = { 12, 5, 2, 1, 0, 0, 0, 0 };
        for (int t = 0; t < bought.Length; ++t)
            d.WeaponsStoreDict[t] = new WeaponStoreInstance { boughtCount = bought[t], typeId = t };
        return d;
    }

    // Several prestiges in: a full battlefield, purchases across sixty types, every tutorial seen.
    static PersistentData LateGame()
    {
        var d = new PersistentData();
        d.analyticsData.firstCurrentPrestigePlayTime = Local(2022, 11, 2, 18, 0, 0);
        d.analyticsData.firstLifetimePlayTime = Local(2021, 1, 3, 8, 0, 0);
        d.analyticsData.currentPrestigeActiveDuration = 123456.5f;
        d.analyticsData.lifetimeActiveDuration = 3.25e7f;
        d.enemyData.enemyLevel = 160;
        d.enemyData.enemySubLevel = 10;
        d.inventoryData.bonusSpinCount = 7;
        d.inventoryData.playerCrystal = 98765;
        d.notificationData.inactiveId = 1201;
        d.notificationData.offlineEarningsLimitId = 1202;
        var life = d.persistentPlayerData;
        life.lifetimeMaxWave = 412;
        life.lifetimeMaxWeaponLevel = 44;
        life.prestigeCount = 4;
        life.tutorialState = TutorialState.Prestige2;
        life.gameRated = true;
        life.prestigeTutorialShown = true;
        life.damageTakenTutorialShown = true;
        life.lastOpenedVersion = 1018003;
        life.installVersion = 1010000;
        d.playerData.lastActiveTime = Local(2022, 12, 24, 23, 59, 59);
        d.playerData.maxMergeLevel = 41;
        d.playerData.playerGold = 1.2345678901234567e18;
        d.playerData.playerLevel = 87;
        d.playerData.playerXp = 123456;
        d.playerData.speedBoostDuration = 3600;
        d.playerData.weaponsDamageMultiplier = 3.5f;
        d.timestampData.buyWeaponWithAdTime = Local(2022, 12, 24, 23, 0, 0);
        d.timestampData.firstDailyLoginTime = Local(2022, 12, 1);
        d.timestampData.lastDailyLoginTime = Local(2022, 12, 24);
        d.timestampData.spinResetTime = Local(2022, 12, 25, 20, 0, 0);
        AddSlots(d, 8, 12);
        int id = 100;
        for (int i = 0; i < 8; ++i) AddWeapon(d, id++, 200 + i, 40 - i % 3, true);
        for (int i = 0; i < 12; ++i) AddWeapon(d, id++, 100 + i, 30 + i % 7, i % 5 != 4);
        for (int t = 0; t < 60; ++t)
            d.WeaponsStoreDict[t] = new WeaponStoreInstance { boughtCount = t % 4 == 0 ? 100 - t : t % 3, typeId = t };
        return d;
    }

    // Values the migration must carry without tripping: every date-time kind and the extremes, a
    // record left null, missing slot lists, a dictionary whose enumeration order is not its key
    // order (a removed entry's place reused), shared records and null entries.
    static PersistentData Odd()
    {
        var d = new PersistentData();
        d.analyticsData.firstCurrentPrestigePlayTime = new DateTime(2023, 3, 26, 1, 30, 0, DateTimeKind.Unspecified);
        d.analyticsData.firstLifetimePlayTime = new DateTime(2020, 2, 29, 23, 0, 0, DateTimeKind.Utc);
        d.analyticsData.currentPrestigeActiveDuration = -1.5f;
        d.analyticsData.lifetimeActiveDuration = float.MaxValue;
        d.enemyData.enemyIndex = -7;
        d.enemyData.enemyLevel = int.MaxValue;
        d.enemyData.enemySubLevel = 0;
        d.inventoryData.bonusSpinCount = int.MinValue;
        d.inventoryData.playerCrystal = -3;
        d.notificationData = null;
        var life = d.persistentPlayerData;
        life.tutorialState = (TutorialState)99;
        life.lastOpenedVersion = int.MaxValue;
        life.installVersion = -1;
        d.playerData.lastActiveTime = DateTime.MinValue;
        d.playerData.playerGold = -0.0;
        d.playerData.playerLevel = 0;
        d.playerData.playerXp = -1;
        d.playerData.maxMergeLevel = 0;
        d.playerData.speedBoostDuration = float.Epsilon;
        d.playerData.weaponsDamageMultiplier = 0;
        d.timestampData.buyWeaponWithAdTime = new DateTime(2024, 6, 30, 12, 0, 0, DateTimeKind.Utc);
        d.timestampData.firstDailyLoginTime = new DateTime(2024, 1, 15, 0, 0, 0, DateTimeKind.Unspecified);
        d.timestampData.lastDailyLoginTime = Local(2024, 7, 1);
        d.timestampData.spinResetTime = DateTime.MaxValue;
        d.PlatformSlots = null;
        d.MergeSlots = new List<SlotInstance>();
        d.SlotsDict = null;
        AddWeapon(d, 5, 102, 4, true);
        AddWeapon(d, 3, 104, 6, true);
        AddWeapon(d, 9, 203, 8, false);
        d.WeaponsDict.Remove(3);
        d.WeaponsDict[7] = d.WeaponsDict[9];
        d.WeaponsDict[11] = null;
        AddWeapon(d, -2, 100, 0, true);
        var shared = new WeaponStoreInstance { boughtCount = 3, typeId = 1 };
        d.WeaponsStoreDict[1] = shared;
        d.WeaponsStoreDict[0] = new WeaponStoreInstance { boughtCount = 0, typeId = 0 };
        d.WeaponsStoreDict[2] = null;
        d.WeaponsStoreDict[3] = shared;
        return d;
    }

    // Everything once held entries and was emptied: the dictionaries are written with an empty
    // pair array, the lists with a spare capacity of nulls.
    static PersistentData Emptied()
    {
        var d = Fresh();
        d.persistentPlayerData.tutorialState = TutorialState.TapExplanation;
        AddWeapon(d, 1, 100, 0, true);
        d.WeaponsDict.Clear();
        d.WeaponsStoreDict[0] = new WeaponStoreInstance { boughtCount = 1, typeId = 0 };
        d.WeaponsStoreDict.Remove(0);
        d.PlatformSlots.Clear();
        d.MergeSlots.Clear();
        d.SlotsDict.Clear();
        return d;
    }
}
