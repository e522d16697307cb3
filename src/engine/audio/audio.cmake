# The sound model: clips, sources on objects, the mixer, and the device interface with its null
# version that keeps time for headless runs. No SDL here; the desktop back end queues what it mixes.
target_sources(engine PRIVATE
  audio/AudioClip.cpp
  audio/AudioDevice.cpp
  audio/AudioMixer.cpp
  audio/AudioSource.cpp
)
