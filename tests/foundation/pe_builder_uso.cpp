// The platform tests' PE image builder, compiled into this test program too: the
// executable tests read version data from real PE files.
#include "platform/pe_builder.cpp"
