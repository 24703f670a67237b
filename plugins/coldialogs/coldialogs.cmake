# The column dialogs shared by several plug-ins, one static piece linked into
# each of them. Included by every plug-in folder that uses it, because the
# source folders are added in an order where some of those come first; the
# first include defines the target, later ones find it.
if(TARGET TessColDialogs OR NOT TARGET TessPlatform OR NOT TARGET TessPlainText)
  return()
endif()
tess_static(TessColDialogs
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/column_list_dialog.cpp
          ${CMAKE_CURRENT_LIST_DIR}/col_select_dialog.cpp
          ${CMAKE_CURRENT_LIST_DIR}/col_group_dialog.cpp
  LINK TessPlatform TessPlainText TessCommon)
