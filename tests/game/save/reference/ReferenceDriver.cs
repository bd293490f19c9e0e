// Reference side of the save-file interoperability tests: reads a save with the runtime's own
// BinaryFormatter and prints it as JSON, and writes named record graphs.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

static class ReferenceDriver {
    static int Main(string[] args) {
        try {
            if (args.Length == 2 && args[0] == "dump") return Dump(args[1]);
            if (args.Length == 3 && args[0] == "write") return Write(args[1], args[2]);
        } catch (Exception e) {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message.Replace('\n', ' '));
            return 1;
        }
        Console.Error.WriteLine("usage: reference dump FILE | write GRAPH FILE");
        return 2;
    }

    static int Dump(string path) {
        GlobalSaveData d;
        using (var s = File.OpenRead(path)) d = (GlobalSaveData)new BinaryFormatter().Deserialize(s);
        var o = new StringBuilder();
        Json.Global(o, d);
        var stdout = Console.OpenStandardOutput();
        var bytes = new UTF8Encoding(false).GetBytes(o.ToString() + "\n");
        stdout.Write(bytes, 0, bytes.Length);
        stdout.Flush();
        return 0;
    }

    static int Write(string graph, string path) {
        GlobalSaveData d = Graphs.Build(graph);
        using (var s = File.Create(path)) new BinaryFormatter().Serialize(s, d);
        return 0;
    }
}

static class Json {
    static void Str(StringBuilder o, string s) {
        if (s == null) { o.Append("null"); return; }
        o.Append('"');
        foreach (char c in s) {
            if (c == '"') o.Append("\\\"");
            else if (c == '\\') o.Append("\\\\");
            else if (c < 0x20) o.Append("\\u").Append(((int)c).ToString("x4"));
            else o.Append(c);
        }
        o.Append('"');
    }
    static void Key(StringBuilder o, string k, bool first) { if (!first) o.Append(','); Str(o, k); o.Append(':'); }
    static void Num(StringBuilder o, string k, long v, bool first = false) { Key(o, k, first); o.Append(v.ToString(CultureInfo.InvariantCulture)); }
    static void Bool(StringBuilder o, string k, bool v) { Key(o, k, false); o.Append(v ? "true" : "false"); }
    static void S(StringBuilder o, string k, string v, bool first = false) { Key(o, k, first); Str(o, v); }

    static void Float(StringBuilder o, float f) {
        if (float.IsNaN(f)) o.Append("\"NaN\"");
        else if (float.IsPositiveInfinity(f)) o.Append("\"Infinity\"");
        else if (float.IsNegativeInfinity(f)) o.Append("\"-Infinity\"");
        else if (f == 0 && BitConverter.ToInt32(BitConverter.GetBytes(f), 0) != 0) o.Append("-0.0");
        else o.Append(((double)f).ToString("R", CultureInfo.InvariantCulture));
    }

    static void List<T>(StringBuilder o, string k, List<T> list, Action<T> each) where T : class {
        Key(o, k, false);
        if (list == null) { o.Append("null"); return; }
        o.Append('[');
        for (int i = 0; i < list.Count; ++i) {
            if (i > 0) o.Append(',');
            if (list[i] == null) o.Append("null"); else each(list[i]);
        }
        o.Append(']');
    }

    public static void Global(StringBuilder o, GlobalSaveData d) {
        o.Append('{');
        Num(o, "gold", d.gold, true);
        List(o, "inventory", d.inventory, i => {
            o.Append("{\"data\":{"); S(o, "resourceName", i.data.resourceName, true); o.Append('}');
            Num(o, "amount", i.amount); S(o, "dataName", i.dataName); o.Append('}');
        });
        List(o, "timeShrines", d.timeShrines, t => {
            o.Append('{'); Key(o, "active", true); o.Append(t.active ? "true" : "false");
            Num(o, "activationTime", t.activationTime);
            Key(o, "guid", false);
            if (t.guid == null) o.Append("null");
            else { o.Append('['); for (int i = 0; i < t.guid.Length; ++i) { if (i > 0) o.Append(','); o.Append(t.guid[i]); } o.Append(']'); }
            S(o, "dataName", t.dataName); o.Append('}');
        });
        List(o, "seenTutorials", d.seenTutorials, s => Str(o, s));
        List(o, "ownedBuildings", d.ownedBuildings, b => {
            o.Append('{'); S(o, "buildingId", b.buildingId, true); Num(o, "level", b.level); S(o, "dataName", b.dataName); o.Append('}');
        });
        Key(o, "protectiveRadius", false); Float(o, d.protectiveRadius);
        Key(o, "combatStats", false);
        if (d.combatStats == null) o.Append("null");
        else {
            var c = d.combatStats;
            o.Append('{'); Num(o, "healthLevel", c.healthLevel, true); Num(o, "damageLevel", c.damageLevel);
            Num(o, "castRateLevel", c.castRateLevel); Num(o, "critChanceLevel", c.critChanceLevel); o.Append('}');
        }
        List(o, "camels", d.camels, c => {
            o.Append('{'); S(o, "camelId", c.camelId, true); S(o, "name", c.name); S(o, "dataName", c.dataName); o.Append('}');
        });
        Bool(o, "muteMusic", d.muteMusic);
        List(o, "friends", d.friends, f => {
            o.Append("{\"stats\":{"); Num(o, "experience", f.stats.experience, true); Num(o, "damageLevel", f.stats.damageLevel);
            Num(o, "critChanceLevel", f.stats.critChanceLevel); Num(o, "attackSpeedLevel", f.stats.attackSpeedLevel);
            o.Append('}'); S(o, "dataName", f.dataName); o.Append('}');
        });
        Key(o, "questStats", false);
        if (d.questStats == null) o.Append("null");
        else {
            o.Append("{\"stats\":{");
            Key(o, "enemiesKilled", true);
            var kills = d.questStats.stats.enemiesKilled;
            if (kills == null) o.Append("null");
            else {
                o.Append('[');
                for (int i = 0; i < kills.Count; ++i) {
                    if (i > 0) o.Append(',');
                    if (kills[i] == null) { o.Append("null"); continue; }
                    o.Append('{'); S(o, "id", kills[i].id, true); Num(o, "count", kills[i].count); o.Append('}');
                }
                o.Append(']');
            }
            o.Append('}'); S(o, "dataName", d.questStats.dataName); o.Append('}');
        }
        List(o, "activeQuests", d.activeQuests, q => { o.Append('{'); Key(o, "seen", true); o.Append(q.seen ? "true" : "false"); S(o, "dataName", q.dataName); o.Append('}'); });
        List(o, "finishedQuests", d.finishedQuests, q => { o.Append('{'); Key(o, "seen", true); o.Append(q.seen ? "true" : "false"); S(o, "dataName", q.dataName); o.Append('}'); });
        Num(o, "bossLevel", d.bossLevel);
        S(o, "dataName", d.dataName);
        o.Append('}');
    }
}
