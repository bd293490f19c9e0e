// Times the reference serializer (BinaryFormatter) on the same records as bench_save.
using System;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

static class ReferenceTiming {
    static double NsPerOp(Action op) {
        for (int i = 0; i < 200; ++i) op();  // warm the JIT and the formatter's caches
        int n = 1;
        for (;;) {
            var watch = Stopwatch.StartNew();
            for (int i = 0; i < n; ++i) op();
            watch.Stop();
            if (watch.Elapsed.TotalSeconds > 0.5) return watch.Elapsed.TotalMilliseconds * 1e6 / n;
            n *= 2;
        }
    }

    static void Case(string name, GlobalSaveData record) {
        var formatter = new BinaryFormatter();
        var buffer = new MemoryStream();
        formatter.Serialize(buffer, record);
        byte[] bytes = buffer.ToArray();
        double write = NsPerOp(() => { var s = new MemoryStream(); formatter.Serialize(s, record); });
        double read = NsPerOp(() => formatter.Deserialize(new MemoryStream(bytes)));
        Console.WriteLine("Serialize/" + name + " " + write.ToString("F0"));
        Console.WriteLine("Deserialize/" + name + " " + read.ToString("F0"));
    }

    static void Main() {
        Case("typical", Graphs.Typical());
        Case("inventory_1000", Graphs.LargeInventory(1000));
    }
}
