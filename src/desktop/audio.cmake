# Sound output through SDL2's audio queue, fed from the main thread once a frame.
list(APPEND DESKTOP_SOURCES SdlAudioDevice.cpp)
list(APPEND DESKTOP_LIBS SDL2::SDL2)
