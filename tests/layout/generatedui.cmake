# Runs tools/gen_tform1_ui.py into the build folder and compares its output with the committed
# resources/tform1.ui: an edit of one without the other fails here.
#   cmake -DPYTHON=... -DSOURCE_DIR=... -DOUT=... -P generatedui.cmake
execute_process(COMMAND ${PYTHON} ${SOURCE_DIR}/tools/gen_tform1_ui.py ${OUT}
  RESULT_VARIABLE generated)
if(NOT generated EQUAL 0)
  message(FATAL_ERROR "tools/gen_tform1_ui.py failed (${generated})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${SOURCE_DIR}/resources/tform1.ui
  RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "resources/tform1.ui differs from what tools/gen_tform1_ui.py writes: "
    "run the script after editing its table, and commit both")
endif()
