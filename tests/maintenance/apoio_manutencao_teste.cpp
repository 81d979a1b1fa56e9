// The real-server fixture and the window helpers, shared by this program.
#include "../databases/servidor_firebird_teste.cpp"
#include "../shell/ui/janela_teste.cpp"
