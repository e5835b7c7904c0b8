# mold links the sanitizer-instrumented binaries, each of which pulls in most of the engine, several
# times faster than the default linker; where it is missing the default linker is used.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=mold CARPARK_HAVE_MOLD)
if(CARPARK_HAVE_MOLD)
  add_link_options(-fuse-ld=mold)
endif()
