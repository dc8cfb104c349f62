# The tests the Windows build leaves out, and why. Pairs of a test program, a test that
# is no program of its own, or a test source (its cases), and the reason; varnel_gtest
# skips the programs and sources named, and tests/CMakeLists.txt the other tests. Every
# test not named here runs under Wine.
set(VARNEL_LEFT_OUT_ON_WINDOWS
  files/files_test.cpp
    "fills the disk through a file size limit (RLIMIT_FSIZE), which Windows does not have (windows_files_test.cpp fills it through the sink's write call instead)"
  app/form1_commands_test.cpp
    "the same file size limit, for the window's failed write"
  files/save_file_sink_test.cpp
    "POSIX owners, modes, symbolic links, O_TMPFILE and mount namespaces (windows_files_test.cpp holds the Windows half's cases)"
  files/write_guards_test.cpp
    "capabilities, setuid and /tmp's protected symbolic links"
  cli/listed_cells_test.cpp
    "prints to pseudo-terminals"
  cli/streaming_test.cpp
    "narrows the process to chosen cores with sched_setaffinity"
  parallel/fan_out_test.cpp
    "the same sched_setaffinity"
  numbers_test:NumberText.WritesNumbersTheSameWayInACommaLocale
    "sets the POSIX locale de_DE.UTF-8 by that name"
  platform_test:LocalFileName.FindsTheBytesOfANameThatQtShowsWithReplacementCharacters
    "names that are not UTF-8, which Windows' UTF-16 names cannot be"
  cli_test:VarnelComets.OpensAndWritesFilesByTheBytesOfTheirNames
    "the same names that are not UTF-8"
  cli_test:VarnelCometsInput.RefusesFoldersDevicesAndEndlessInputAndReadsStandardInput
    "reads /dev/zero and /dev/null"
  cli_test:Plan.LocalTimeWritesEveryTimeInTheSystemsZoneWithItsOffset
    "time zones of POSIX TZ rules (M12.3.0/3 and <+0545>-5:45), which the Windows C library does not read"
  cli_test:VarnelComets.HelpOrVersionThatCannotBeWrittenIsReported
    "writes to /dev/full"
  cli_test:VarnelComets.ListFailsAndSaysSoWhenItsOutputCannotBeWritten
    "writes to /dev/full and under a file size limit"
  cli_test:VarnelComets.DoubleDashEndsTheOptions
    "writes to standard output through /dev/stdout"
  cli_test:VarnelComets.ShowsControlCharactersInsteadOfHandingThemToTheTerminal
    "names files with control characters, which Windows forbids (told as such)"
  cli_test:VarnelComets.ConvertRefusesToWriteOverTheListItReads
    "makes symbolic links, which Wine does not"
  app/place_test.cpp
    "points the settings folder elsewhere through XDG_CONFIG_HOME, which Qt reads on Linux only, and mounts a read-only file system in a mount namespace (its PlaceSettingsText and PlaceSettingsFile cases with it)"
  app_test:Visibility.TheMenuOffersTheCometUnderThePointerOnceAPlaceIsSet
    "needs no place remembered, but the window tests share the Wine prefix's AppConfigLocation (XDG_CONFIG_HOME, which their main points at a folder of its own, is read on Linux only), where another test leaves one"
  app_test:ListMenuTest.ARightClickOpensTheMenuWithTheCountsAndItsCommands
    "the same shared AppConfigLocation"
  app_test:QtDialogs.TheFileDialogNeitherReadsNorWritesSettings
    "the same XDG_CONFIG_HOME"
  app_test:DialogSizes.EveryDialogFitsTheScreenAndKeepsItsTextWhole
    "measures every dialog in the Linux build's fonts (DejaVu), and under Wine's fonts the criteria and visibility dialogs open wider than 1024 pixels"
  app_test:Visibility.TheLinesAgreeWithVarnelCometsListObserve
    "compares with varnel-comets under the sky and instrument of the remembered settings, which the window tests share in the Wine prefix's AppConfigLocation"
  app_test:Visibility.TheCurvesCrossAtTheDetectableWindowsEnds
    "the same shared AppConfigLocation"
  app_test:Plan.ItsRowsAndCellsArePlansAndItTicksExactlyThoseComets
    "the same shared AppConfigLocation"
  app_test:Plan.SavesTheCalendarThatPlanWrites
    "the same shared AppConfigLocation"
  app_test:ListMenuTest.ACutOffCellShowsItsWholeTextAsATooltip
    "measures text in the Linux build's fonts (DejaVu), which the Windows offscreen platform does not use"
  app_test:ChooseAndOpenFile.ADialogFailureIsShownUnlessTheLookUpFailsAfterIt
    "a name longer than PATH_MAX, which is Linux's limit"
  app_test:LookUpFile.RefusesOnlyANameTheFileSystemCannotLookUp
    "the same PATH_MAX"
  editor_command_line_test
    "runs the editor through a POSIX shell"
  window_titles
    "reads the window's titles from an X server (xvfb-run and Qt's xcb platform)"
  http_download_test
    "its HTTP and HTTPS servers are cpp-httplib on OpenSSL, which the Windows build lacks"
  fetch_test
    "the same servers, run in the test program (windows_fetch_matches_linux fetches from a server the build machine runs instead)"
  varnel_test_http
    "those servers' library (and with it the window's download test, download_command_test.cpp)"
  packaging_test
    "checks the Debian installation tree, manual pages and bash completion"
  ephemeris_reference
    "runs varnel-comets from the build machine's Python, while the Windows program's listings are compared with the Linux build's byte for byte instead (windows_outputs_match_linux)"
  observing_reference
    "the same, against astropy"
  detectable_reference
    "the same, against astropy"
)

if(WIN32)
  set(message "The Windows build leaves out these tests:")
  set(pending "")
  foreach(item IN LISTS VARNEL_LEFT_OUT_ON_WINDOWS)
    if(pending STREQUAL "")
      # A semicolon in a reason would cut it in two and shift every pair after it.
      if(NOT item MATCHES "^[A-Za-z0-9_./:]+$")
        message(FATAL_ERROR "tests/left_out_on_windows.cmake: \"${item}\" stands where a "
                            "test belongs; does the reason before it hold a semicolon?")
      endif()
      set(pending ${item})
    else()
      if(pending MATCHES "^([a-z_]+):(.+)$")
        # Cases of a program: a negative GoogleTest filter.
        list(APPEND varnel_left_out_cases_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
      else()
        string(MAKE_C_IDENTIFIER ${pending} key)
        set(varnel_left_out_${key} TRUE)
      endif()
      string(APPEND message "\n  ${pending}: ${item}")
      set(pending "")
    endif()
  endforeach()
  message(STATUS "${message}")
endif()
