# Unity builds: every library and test binary of the project compiles its sources a few files at a
# time in one translation unit, so the std, glm, json and gtest code they share is parsed and
# generated once a batch instead of once a file. Files of one batch share a scope, so a helper in an
# anonymous namespace must not share its name with one in another file of the same target; the
# targets below still have such pairs and build file by file.
set(carpark_unity_excluded
    platform_vehicle platform_render platform_driver ads play scene_kit scene_buspark
    platform_physics_tests platform_vehicle_tests driver_tests ads_tests services_tests)

# Sets OUT to every target defined in DIR and the folders below it.
function(carpark_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    carpark_collect_targets(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Leaves out of TARGET's batches the files g++ would warn about there (-Wsubobject-linkage, as it
# takes a batch's files for headers): those with a coroutine, whose frame may hold a type without
# linkage, and those whose gtest fixtures may sit in an anonymous namespace.
function(carpark_keep_apart target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} OUTPUT_VARIABLE file)
    if(NOT file MATCHES "\\.cpp$" OR NOT EXISTS ${file})
      continue()
    endif()
    file(STRINGS ${file} coroutines REGEX "co_(await|return|yield)")
    file(STRINGS ${file} fixtures REGEX "TEST_[FP]\\(")
    file(STRINGS ${file} anonymous REGEX "namespace {")
    if(coroutines OR (fixtures AND anonymous))
      set_property(SOURCE ${file} TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

function(carpark_enable_unity_builds)
  carpark_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" AND NOT target IN_LIST carpark_unity_excluded)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
      carpark_keep_apart(${target})
    endif()
  endforeach()
endfunction()
