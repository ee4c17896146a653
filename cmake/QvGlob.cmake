# A static library of every .cpp below DIR (an interface library while the folder is still empty).
function(qv_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    set(${name}_KIND PUBLIC PARENT_SCOPE)
  else()
    add_library(${name} INTERFACE)
    set(${name}_KIND INTERFACE PARENT_SCOPE)
  endif()
endfunction()

# The engine plus whichever of the game's libraries exist, for test and bench programs. No platform
# backend: a program that draws through SDL or plays through OpenAL links engine_sdl or engine_openal itself.
function(qv_game_libraries out)
  set(libs engine)
  foreach(lib game host_desktop)
    if(TARGET ${lib})
      list(APPEND libs ${lib})
    endif()
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()
