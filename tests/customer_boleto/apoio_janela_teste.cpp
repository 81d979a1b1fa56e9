// The window helpers, shared by this program.
#include "../shell/ui/janela_teste.cpp"
