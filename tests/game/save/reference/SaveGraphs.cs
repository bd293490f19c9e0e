// Named record graphs written by the reference serializer for the interoperability tests.
using System;
using System.Collections.Generic;

public static class Graphs {
    public static GlobalSaveData Build(string name) {
        switch (name) {
            case "typical": return Typical();
            case "empty-lists": return EmptyLists();
            case "nulls": return Nulls();
            case "shared": return Shared();
            case "spare-capacity": return SpareCapacity();
            case "null-runs": return NullRuns();
            case "strings": return Strings();
            case "repeated-strings": return RepeatedStrings();
            case "extremes": return Extremes(float.NaN);
            case "float-inf": return Extremes(float.PositiveInfinity);
            case "float-neginf": return Extremes(float.NegativeInfinity);
            case "float-negzero": return Extremes(-0.0f);
            case "float-tiny": return Extremes(1.401298E-45f);
            case "large-inventory": return LargeInventory(1000);
        }
        throw new ArgumentException("unknown graph " + name);
    }

    static ItemInfo Item(string resource, int amount) { var i = new ItemInfo(); i.data.resourceName = resource; i.amount = amount; return i; }
    static BuildingSaveData Building(string id, uint level) { var b = new BuildingSaveData(); b.buildingId = id; b.level = level; return b; }
    static CamelSaveData Camel(string id, string name) { var c = new CamelSaveData(); c.camelId = id; c.name = name; return c; }
    static QuestSaveData Quest(string id, bool seen) { var q = new QuestSaveData(); q.dataName = id; q.seen = seen; return q; }
    static StringInt Kill(string id, uint count) { var s = new StringInt(); s.id = id; s.count = count; return s; }
    static FriendSaveData Friend(string id, uint xp, uint dmg, uint crit, uint speed) {
        var f = new FriendSaveData(); f.dataName = id;
        f.stats.experience = xp; f.stats.damageLevel = dmg; f.stats.critChanceLevel = crit; f.stats.attackSpeedLevel = speed;
        return f;
    }

    public static GlobalSaveData Typical() {
        var d = new GlobalSaveData();
        d.dataName = "quorrin";
        d.gold = 1250;
        d.inventory = new List<ItemInfo>();
        d.inventory.Add(Item("Cactus Flower", 12));
        d.inventory.Add(Item("Moonstone", 3));
        d.inventory.Add(Item("Bone", 7));
        d.timeShrines = new List<TimeShrineSaveData>();
        var shrine = new TimeShrineSaveData();
        shrine.active = true;
        shrine.activationTime = unchecked((long)0x88DC1B2E5F3A1000UL);
        shrine.guid = new byte[] { 0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 1, 2, 3, 4, 5, 6, 7, 8 };
        d.timeShrines.Add(shrine);
        d.seenTutorials = new List<string>();
        foreach (var t in new[] { "intro", "jobs", "building", "combat", "tobbin" }) d.seenTutorials.Add(t);
        d.ownedBuildings = new List<BuildingSaveData>();
        d.ownedBuildings.Add(Building("cactus_farm", 3));
        d.ownedBuildings.Add(Building("camel_farm", 1));
        d.protectiveRadius = 18.5f;
        d.combatStats = new CombatStats();
        d.combatStats.damageLevel = 4;
        d.combatStats.castRateLevel = 2;
        d.camels = new List<CamelSaveData>();
        d.camels.Add(Camel("camel_1", "Humphrey"));
        d.muteMusic = true;
        d.friends = new List<FriendSaveData>();
        d.friends.Add(Friend("tobbin_fire", 50, 2, 3, 4));
        d.friends.Add(Friend("tobbin_sand", 0, 1, 1, 1));
        d.questStats = new QuestStatsSaveData();
        d.questStats.stats.enemiesKilled = new List<StringInt>();
        d.questStats.stats.enemiesKilled.Add(Kill("scorpion", 31));
        d.questStats.stats.enemiesKilled.Add(Kill("goblin", 4));
        d.activeQuests = new List<QuestSaveData>();
        d.activeQuests.Add(Quest("quest_build_farm", true));
        d.finishedQuests = new List<QuestSaveData>();
        d.finishedQuests.Add(Quest("quest_intro", true));
        d.finishedQuests.Add(Quest("quest_first_kill", false));
        d.bossLevel = 2;
        return d;
    }

    static GlobalSaveData EmptyLists() {
        var d = new GlobalSaveData();
        d.dataName = "empty";
        d.inventory = new List<ItemInfo>();
        d.timeShrines = new List<TimeShrineSaveData>();
        d.seenTutorials = new List<string>();
        d.ownedBuildings = new List<BuildingSaveData>();
        d.combatStats = new CombatStats();
        d.camels = new List<CamelSaveData>();
        d.friends = new List<FriendSaveData>();
        d.questStats = new QuestStatsSaveData();
        d.questStats.stats.enemiesKilled = new List<StringInt>();
        d.activeQuests = new List<QuestSaveData>();
        d.finishedQuests = new List<QuestSaveData>();
        return d;
    }

    static GlobalSaveData Nulls() {
        var d = new GlobalSaveData();
        d.dataName = "nulls";
        d.inventory = new List<ItemInfo>();
        d.inventory.Add(null);
        d.inventory.Add(Item(null, 1));
        d.seenTutorials = new List<string>();
        d.seenTutorials.Add(null);
        d.seenTutorials.Add("seen");
        d.seenTutorials.Add(null);
        d.timeShrines = new List<TimeShrineSaveData>();
        d.timeShrines.Add(new TimeShrineSaveData());
        d.ownedBuildings = new List<BuildingSaveData>();
        d.ownedBuildings.Add(Building(null, 0));
        d.camels = new List<CamelSaveData>();
        d.camels.Add(Camel(null, null));
        d.camels.Add(null);
        d.questStats = new QuestStatsSaveData();
        d.activeQuests = null;
        d.finishedQuests = new List<QuestSaveData>();
        d.finishedQuests.Add(null);
        d.finishedQuests.Add(Quest(null, true));
        return d;
    }

    static GlobalSaveData Shared() {
        var d = Typical();
        string name = new string(new[] { 'S', 'h', 'a', 'r', 'e', 'd' });
        var item = Item(name, 5);
        d.inventory.Add(item);
        d.inventory.Add(item);
        var camel = Camel(name, name);
        camel.dataName = name;
        d.camels.Add(camel);
        d.camels.Add(camel);
        d.seenTutorials.Add(name);
        d.seenTutorials.Add(name);
        d.activeQuests.Add(d.finishedQuests[0]);
        d.dataName = name;
        return d;
    }

    static GlobalSaveData SpareCapacity() {
        var d = Typical();
        d.inventory = new List<ItemInfo>(10);
        d.inventory.Add(Item("Cactus Flower", 1));
        d.inventory.Add(Item("Bone", 2));
        d.seenTutorials.RemoveAt(4);
        d.seenTutorials.RemoveAt(0);
        d.friends.Capacity = 3;
        d.ownedBuildings.Clear();
        return d;
    }

    static GlobalSaveData NullRuns() {
        var d = Typical();
        for (int i = 0; i < 300; ++i) d.seenTutorials.Add(null);
        d.seenTutorials.Add("after nulls");
        for (int i = 0; i < 256; ++i) d.inventory.Add(null);
        d.inventory.Add(Item("Moonstone", 1));
        for (int i = 0; i < 255; ++i) d.camels.Add(null);
        d.camels.Add(Camel("camel_2", "Sandy"));
        d.finishedQuests.Capacity = 1000;
        return d;
    }

    static GlobalSaveData Strings() {
        var d = Typical();
        d.seenTutorials.Add("");
        d.seenTutorials.Add(new string('x', 100000));
        d.seenTutorials.Add("Kaktusblüte – ÄÖÜ ß, 日本語, emoji 🌵🐪");
        d.seenTutorials.Add("quote \" backslash \\ tab \t newline \n");
        d.camels.Add(Camel("camel_ü", "Ñandú"));
        d.dataName = "strings";
        return d;
    }

    static GlobalSaveData RepeatedStrings() {
        var d = Typical();
        d.camels.Add(Camel("same", "same"));
        d.camels.Add(Camel("same", "other"));
        d.camels.Add(Camel("other", "same"));
        d.ownedBuildings.Add(Building("same", 1));
        d.inventory.Add(Item("Moonstone", 9));
        d.seenTutorials.Add("intro");
        d.seenTutorials.Add("intro");
        return d;
    }

    static GlobalSaveData Extremes(float radius) {
        var d = Typical();
        d.gold = 0;
        d.bossLevel = uint.MaxValue;
        d.protectiveRadius = radius;
        d.inventory.Add(Item("min", int.MinValue));
        d.inventory.Add(Item("max", int.MaxValue));
        d.inventory.Add(Item("neg", -1));
        var a = new TimeShrineSaveData(); a.activationTime = long.MinValue; a.guid = new byte[0];
        var b = new TimeShrineSaveData(); b.activationTime = long.MaxValue; b.guid = new byte[] { 0, 255 };
        d.timeShrines.Add(a);
        d.timeShrines.Add(b);
        d.combatStats.healthLevel = uint.MaxValue;
        d.friends.Add(Friend("max", uint.MaxValue, uint.MaxValue, 0, uint.MaxValue));
        return d;
    }

    public static GlobalSaveData LargeInventory(int lines) {
        var d = Typical();
        d.inventory = new List<ItemInfo>();
        for (int i = 0; i < lines; ++i) d.inventory.Add(Item("Resource " + i, i));
        return d;
    }
}
