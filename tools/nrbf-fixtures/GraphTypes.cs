// Types whose instances the fixtures hold. Their names and their library name
// ("nrbf-fixtures, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null") are recorded in the
// streams, so renaming anything here changes the committed fixtures.
using System;
using System.Collections.Generic;

namespace orrivex.fixtures
{
    public enum FixtureMode { Easy = 0, Hard = 2 }

    public enum FixtureTier : byte { Bronze = 1, Gold = 3 }

    public enum FixtureBig : long { Far = 1L << 40 }

    [Serializable]
    public struct Point
    {
        public int x;
        public int y;
    }

    [Serializable]
    public class Node
    {
        public string name;
        public Node next;
        public int[] numbers;
    }

    // One member of every kind a class can carry, and the array shapes the serialiser writes.
    [Serializable]
    public class Everything
    {
        public bool flag = true;
        public byte unsignedByte = 200;
        public sbyte signedByte = -5;
        public char letter = '\u00e9';
        public short shortValue = -300;
        public ushort unsignedShort = 60000;
        public int intValue = -70000;
        public uint unsignedInt = 4000000000;
        public long longValue = -(1L << 40);
        public ulong unsignedLong = ulong.MaxValue;
        public float single = 1.25f;
        public double real = -2.5e100;
        public decimal money = -123.456m;
        public DateTime utcTime = new DateTime(2020, 1, 2, 3, 4, 5, DateTimeKind.Utc);
        public DateTime localTime = new DateTime(2021, 6, 7, 8, 9, 10, DateTimeKind.Local);
        public DateTime plainTime = new DateTime(2022, 1, 1);
        public TimeSpan span = TimeSpan.FromMinutes(-90.5);
        public string text = "h\u00e9llo \u2713";
        public string missing = null;
        public object boxedSingle = 3.5f;
        public FixtureMode mode = FixtureMode.Hard;
        public object boxedEnum = FixtureBig.Far;
        public Point point;
        public object boxedPoint;
        public Point[] points = new Point[2];
        public object[] objects;
        public string[] texts;
        public int[][] jagged;
        public int[,] grid;
        public Node[] nodes;
        public List<Node> nodeList;
        public byte[] raw = new byte[] { 0, 1, 254, 255 };
        public double[] reals = new double[] { 0.5, -1.0 };
    }
}
