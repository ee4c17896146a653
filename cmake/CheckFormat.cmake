# Fails when a C++ source differs from the house format (.clang-format at the root).
file(GLOB_RECURSE sources
  ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.h
  ${SOURCE_DIR}/engine/*.cpp ${SOURCE_DIR}/engine/*.h
  ${SOURCE_DIR}/Classes/*.cpp ${SOURCE_DIR}/Classes/*.h
  ${SOURCE_DIR}/host/*.cpp ${SOURCE_DIR}/host/*.h
  ${SOURCE_DIR}/jni/*.cpp ${SOURCE_DIR}/jni/*.h
  ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/tools/*.h
  ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.h
  ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/bench/*.h)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Some sources are not in the house format: run clang-format -i on the files named above.")
endif()
