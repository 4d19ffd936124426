# The core layer includes nothing from the windows (app/, controls/) or the platform layer, and
# no widget or GUI header: checked on every source of vantari_core and the header beside it.
#   cmake -DFILES=a.cpp;b.cpp -P corelayer.cmake
set(bad "")
foreach(source IN LISTS FILES)
  get_filename_component(dir ${source} DIRECTORY)
  get_filename_component(stem ${source} NAME_WE)
  foreach(file ${source} ${dir}/${stem}.h)
    if(EXISTS ${file})
      file(STRINGS ${file} includes
        REGEX "#include [\"<]((app|platform|controls)/|Qt(Widgets|Gui)|QWidget|QApplication|QGuiApplication)")
      foreach(line IN LISTS includes)
        list(APPEND bad "${file}: ${line}")
      endforeach()
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "core code includes from outside the core layer:\n${text}")
endif()
