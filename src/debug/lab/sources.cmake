# The balance lab's per-minute sampler (--samples).
list(APPEND DEBUG_SOURCES ${CMAKE_CURRENT_LIST_DIR}/LabSampler.cpp)
list(APPEND DEBUG_LIBS nlohmann_json::nlohmann_json)
