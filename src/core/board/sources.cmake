# The board: the rules of the ballistas and crates on the merge grid and the wall's slots.
list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Board.cpp
)
