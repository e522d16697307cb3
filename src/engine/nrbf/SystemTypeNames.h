// The assembly-qualified names the platform's serialiser records for the system types of the
// analytics files. A reader must not insist on them (other runtimes spell their libraries
// differently); the writer uses them so that its output matches the serialiser's.
#pragma once

#include <string>

namespace orrivex::engine::nrbf::SystemTypeNames {

inline const std::string CoreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline const std::string String = "System.String, " + CoreLibrary;
inline const std::string Object = "System.Object, " + CoreLibrary;

inline const std::string StringObjectDictionary =
    "System.Collections.Generic.Dictionary`2[[" + String + "],[" + Object + "]]";
inline const std::string StringComparer = "System.Collections.Generic.GenericEqualityComparer`1[[" + String + "]]";
inline const std::string StringObjectPair =
    "System.Collections.Generic.KeyValuePair`2[[" + String + "],[" + Object + "]]";
inline const std::string StringList = "System.Collections.Generic.List`1[[" + String + "]]";

inline const std::string DictionaryPrefix = "System.Collections.Generic.Dictionary`2";
inline const std::string ListPrefix = "System.Collections.Generic.List`1";

} // namespace orrivex::engine::nrbf::SystemTypeNames
