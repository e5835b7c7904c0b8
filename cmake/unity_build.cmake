# Unity builds: every library and test binary of the project compiles its sources a few files at a
# time in one translation unit, so the std, glm, json and gtest code they share is parsed and
# generated once a batch instead of once a file. Files of one batch share a scope, so a helper in an
# anonymous namespace must not share its name with one in another file of the same target; the
# targets below still have such pairs and build file by file. So does services: in a batch, g++
# takes its files for headers and warns that a coroutine's frame holds a type without linkage.
set(carpark_unity_excluded
    platform_vehicle platform_render platform_driver ads play scene_kit scene_buspark services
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

function(carpark_enable_unity_builds)
  carpark_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" AND NOT target IN_LIST carpark_unity_excluded)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
  endforeach()
endfunction()
