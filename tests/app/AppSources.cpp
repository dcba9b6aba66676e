// The app folder builds only the `tells` binary, not a library the tests could link, so the
// driver's sources are compiled into this test program here.
// FIXME: make src/app (all but main.cpp) a library that both the binary and the tests link.
#include "app/ScriptDriver.cpp"
#include "app/ScriptParser.cpp"
#include "app/UiDump.cpp"
