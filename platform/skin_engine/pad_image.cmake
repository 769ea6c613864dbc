# cmake -DLIBRARY=<built dll> -DIMAGE=<padded copy> -DSIZE=<bytes> -P pad_image.cmake
#
# Copies the library and appends zero bytes up to SIZE. The loader maps only
# the sections, so data after the last one changes nothing at run time. A
# library already larger than SIZE fails the build.
file(SIZE "${LIBRARY}" library_size)
if(library_size GREATER SIZE)
  message(FATAL_ERROR "${LIBRARY} is ${library_size} bytes, more than the ${SIZE} its image may hold")
endif()
file(COPY_FILE "${LIBRARY}" "${IMAGE}")
# CMake writes no raw bytes; the build host's truncate extends with zeros.
execute_process(COMMAND truncate --size=${SIZE} "${IMAGE}" RESULT_VARIABLE failed)
file(SIZE "${IMAGE}" image_size)
if(failed OR NOT image_size EQUAL SIZE)
  message(FATAL_ERROR "could not pad ${IMAGE} to ${SIZE} bytes")
endif()
