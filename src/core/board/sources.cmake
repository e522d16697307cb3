# The board: the rules of the ballistas and crates on the merge grid and the wall's slots.
list(APPEND CORE_SOURCES
  board/Board.cpp
)
