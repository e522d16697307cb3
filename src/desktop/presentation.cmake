# The window and what it shows: SDL2 window and input, the GL ES 3 renderer for the world and the
# interface, screenshots, and (development builds) the Dear ImGui overlay.
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)

list(APPEND DESKTOP_SOURCES
  BillboardBuilder.cpp
  DebugPanels.cpp
  GlFrameTarget.cpp
  GlInstanceBuffer.cpp
  GlMeshCache.cpp
  GlProgram.cpp
  GlRenderer.cpp
  GlShaders.cpp
  GlShadowMap.cpp
  GlTextureCache.cpp
  GlUiRenderer.cpp
  LabelGeometry.cpp
  MeshBatches.cpp
  PngWriter.cpp
  SdlInput.cpp
  SdlWindowFrontEnd.cpp
  StbImageWrite.cpp
)
list(APPEND DESKTOP_LIBS SDL2::SDL2 PkgConfig::GLESV2)
# stb's implementation is third-party code: built as shipped, without our warning flags.
set_source_files_properties(StbImageWrite.cpp PROPERTIES COMPILE_OPTIONS "-w")

if(BRACKENLY_DEV)
  # The overlay's SDL2 and GL ES 3 back ends ship as sources with the library's examples.
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  set(_imgui_backends /usr/share/doc/libimgui-dev/examples/backends)
  set(_imgui_sources ${_imgui_backends}/imgui_impl_sdl.cpp ${_imgui_backends}/imgui_impl_opengl3.cpp)
  foreach(_f ${_imgui_sources})
    if(NOT EXISTS ${_f})
      message(FATAL_ERROR "Dear ImGui back end ${_f} missing: install libimgui-dev")
    endif()
  endforeach()
  set_source_files_properties(${_imgui_sources} PROPERTIES COMPILE_OPTIONS "-w"
                              COMPILE_DEFINITIONS "IMGUI_IMPL_OPENGL_ES3"
                              INCLUDE_DIRECTORIES "/usr/include/imgui/backends")
  set_source_files_properties(ImGuiLayer.cpp PROPERTIES INCLUDE_DIRECTORIES "/usr/include/imgui/backends")
  list(APPEND DESKTOP_SOURCES ImGuiLayer.cpp ${_imgui_sources})
  list(APPEND DESKTOP_LIBS PkgConfig::IMGUI)
  set_property(SOURCE SdlWindowFrontEnd.cpp APPEND PROPERTY COMPILE_DEFINITIONS BRACKENLY_IMGUI=1)
endif()
