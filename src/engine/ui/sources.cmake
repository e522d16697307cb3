# The interface toolkit: layout, elements, controls, text, pointer input and the draw list.
set(_ui ${CMAKE_CURRENT_LIST_DIR})
list(APPEND ENGINE_SOURCES
  ${_ui}/Button.cpp
  ${_ui}/Canvas.cpp
  ${_ui}/CanvasGroup.cpp
  ${_ui}/Color.cpp
  ${_ui}/Dropdown.cpp
  ${_ui}/EventSystem.cpp
  ${_ui}/Graphic.cpp
  ${_ui}/Image.cpp
  ${_ui}/ImageGeometry.cpp
  ${_ui}/Label.cpp
  ${_ui}/MeshBuilder.cpp
  ${_ui}/Raycaster.cpp
  ${_ui}/RectTransform.cpp
  ${_ui}/Selectable.cpp
  ${_ui}/Slider.cpp
  ${_ui}/SpriteAtlas.cpp
  ${_ui}/Toggle.cpp
  ${_ui}/ToggleGroup.cpp
  ${_ui}/UiSystem.cpp
  ${_ui}/UiTraversal.cpp
  ${_ui}/text/Font.cpp
  ${_ui}/text/FontLibrary.cpp
  ${_ui}/text/GlyphAtlas.cpp
  ${_ui}/text/RichText.cpp
  ${_ui}/text/TextLayout.cpp
  ${_ui}/texture/Image.cpp
  ${_ui}/texture/TextureRegistry.cpp
)

# The interface font ships with the build: DejaVu Sans (regular and bold, both have "∞") from the
# system's fonts-dejavu-core, copied into the build's assets.
set(BRACKENLY_UI_FONTS_DIR ${CMAKE_BINARY_DIR}/assets/fonts)
foreach(_face DejaVuSans.ttf DejaVuSans-Bold.ttf)
  set(_from /usr/share/fonts/truetype/dejavu/${_face})
  if(EXISTS ${_from})
    file(COPY ${_from} DESTINATION ${BRACKENLY_UI_FONTS_DIR})
  else()
    message(WARNING "Interface font ${_from} missing: install fonts-dejavu-core")
  endif()
endforeach()
set_property(SOURCE ${_ui}/text/FontLibrary.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             BRACKENLY_UI_FONTS_DIR="${BRACKENLY_UI_FONTS_DIR}")
