// The save records as the reference serializer sees them: same class names, field names, order
// and types as the game's file format.
using System;
using System.Collections.Generic;
[Serializable] public class SaveData { public string dataName; }
[Serializable] public class CombatStats { public uint healthLevel = 1, damageLevel = 1, castRateLevel = 1, critChanceLevel = 1; }
[Serializable] public struct ResourceStruct { public string resourceName; }
[Serializable] public class ItemInfo : SaveData { public ResourceStruct data; public int amount; }
[Serializable] public class TimeShrineSaveData : SaveData { public bool active; public long activationTime; public byte[] guid; }
[Serializable] public class BuildingSaveData : SaveData { public string buildingId = ""; public uint level; }
[Serializable] public class CamelSaveData : SaveData { public string camelId; public string name; }
[Serializable] public struct FriendStats { public uint experience, damageLevel, critChanceLevel, attackSpeedLevel; }
[Serializable] public class FriendSaveData : SaveData { public FriendStats stats; }
[Serializable] public class StringInt { public string id; public uint count; }
[Serializable] public struct QuestStats { public List<StringInt> enemiesKilled; }
[Serializable] public class QuestStatsSaveData : SaveData { public QuestStats stats; }
[Serializable] public class QuestSaveData : SaveData { public bool seen; }
[Serializable] public class GlobalSaveData : SaveData {
  public uint gold; public List<ItemInfo> inventory; public List<TimeShrineSaveData> timeShrines;
  public List<string> seenTutorials; public List<BuildingSaveData> ownedBuildings; public float protectiveRadius;
  public CombatStats combatStats; public List<CamelSaveData> camels; public bool muteMusic;
  public List<FriendSaveData> friends; public QuestStatsSaveData questStats; public List<QuestSaveData> activeQuests;
  public List<QuestSaveData> finishedQuests; public uint bossLevel; }
