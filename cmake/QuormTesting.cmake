# quorm_add_gtest(<name> LABELS <label>... SOURCES <src>... LIBS <lib>...
#                 [DB] [UI] [LOCALES <locale>...] [ENV <VAR=value>...])
#
# Builds one GoogleTest executable and registers it with CTest.
#   DB       the test needs the private database cluster: it joins the "db" fixture, which starts
#            the cluster with the demo data once per ctest run and stops it afterwards, and gets
#            the libpq environment of the demo login (PGHOST, PGDATABASE, PGUSER, PGPASSFILE).
#   UI       the test runs offscreen (QT_QPA_PLATFORM=offscreen), with the one main() of window
#            tests (quorm_ui_testmain: the Qt application exists for the whole run and the
#            plug-in's application object is freed at the end); other tests use GoogleTest's.
#   LOCALES  the test runs once per locale (LC_ALL), registered as <name>.<locale>.
set(QUORM_PG_DIR ${QUORM_SOURCE_ROOT}/.pg CACHE PATH "Folder of the private database cluster")

function(quorm_test_environment out)
  set(env "ASAN_OPTIONS=detect_leaks=1:detect_odr_violation=0"
          "LSAN_OPTIONS=suppressions=${QUORM_SOURCE_ROOT}/cmake/lsan.supp:print_suppressions=0"
          "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
          "QUORM_SOURCE_ROOT=${QUORM_SOURCE_ROOT}"
          "QUORM_BINARY_DIR=${CMAKE_BINARY_DIR}"
          "QUORM_PG_DIR=${QUORM_PG_DIR}"
          "PGHOST=${QUORM_PG_DIR}/socket"
          "PGDATABASE=quorm"
          "PGUSER=demo"
          "PGPASSFILE=${QUORM_PG_DIR}/pgpass")
  set(${out} ${env} PARENT_SCOPE)
endfunction()

function(quorm_add_gtest name)
  cmake_parse_arguments(T "DB;UI" "" "LABELS;SOURCES;LIBS;LOCALES;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_UI)
    target_link_libraries(${name} PRIVATE ${T_LIBS} quorm_ui_testmain GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  quorm_test_environment(env)
  list(APPEND env ${T_ENV})
  if(T_UI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set(names "")
  if(T_LOCALES)
    foreach(loc IN LISTS T_LOCALES)
      add_test(NAME ${name}.${loc} COMMAND ${name})
      set_tests_properties(${name}.${loc} PROPERTIES ENVIRONMENT "${env};LC_ALL=${loc};LANG=${loc}")
      list(APPEND names ${name}.${loc})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    list(APPEND names ${name})
  endif()
  foreach(t IN LISTS names)
    set_tests_properties(${t} PROPERTIES LABELS "${T_LABELS}" TIMEOUT 900)
    if(T_DB)
      set_tests_properties(${t} PROPERTIES FIXTURES_REQUIRED db)
    endif()
  endforeach()
endfunction()
