# The procedural models and effects of the game scene.
list(APPEND SCENE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Ballista.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Bolt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Castle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Crate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Enemy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelGallery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelLabelAnchor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FigureRig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSprites.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Road.cpp
)
