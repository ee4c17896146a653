# The fuzz targets, one source each in targets/; shared by the libFuzzer build (fuzz/CMakeLists.txt) and
# the plain replay of their corpora in the test build (tests/fuzz_replay).
set(QV_FUZZ_TARGETS level_file plist_atlas bitmap_font particles strings_xml png_image input_script store_values recording)
# Sources of the desktop program a target needs beside the game's libraries.
set(QV_FUZZ_EXTRA_input_script ${CMAKE_CURRENT_LIST_DIR}/../app/InputScript.cpp ${CMAKE_CURRENT_LIST_DIR}/../app/QuotedText.cpp)
set(QV_FUZZ_EXTRA_recording ${CMAKE_CURRENT_LIST_DIR}/../app/Recording.cpp ${CMAKE_CURRENT_LIST_DIR}/../app/InputScript.cpp
                             ${CMAKE_CURRENT_LIST_DIR}/../app/QuotedText.cpp)
