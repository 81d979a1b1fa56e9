# Warnings for project code and the optional sanitizer build.
add_library(kv_options INTERFACE)
target_compile_options(kv_options INTERFACE -Wall -Wextra)
target_compile_definitions(kv_options INTERFACE QT_NO_KEYWORDS)

if(KV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(KV_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Sources of a library: every .cpp below the given folders, minus the excluded patterns.
function(kv_glob_sources out)
  cmake_parse_arguments(G "" "" "DIRS;EXCLUDE" ${ARGN})
  set(all)
  foreach(d ${G_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${d}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  foreach(pattern ${G_EXCLUDE})
    list(FILTER all EXCLUDE REGEX "${pattern}")
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()
