// The real-server fixture of the database tests, shared by this program.
#include "../databases/servidor_firebird_teste.cpp"
