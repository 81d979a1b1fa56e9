#pragma once
// A Firebird server stand-in for time limits.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A server that accepts the connection and never answers: the socket listens and nobody
// reads it (the system completes the handshake on its own).
class OuvinteMudo
{
public:
    OuvinteMudo()
    {
        FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        endereco.sin_port = 0;
        socklen_t tamanho = sizeof endereco;
        if (FSocket < 0 || ::bind(FSocket, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0 ||
            ::listen(FSocket, 8) != 0 || ::getsockname(FSocket, reinterpret_cast<sockaddr *>(&endereco), &tamanho) != 0)
            return;
        FPorta = ntohs(endereco.sin_port);
    }
    ~OuvinteMudo()
    {
        if (FSocket >= 0)
            ::close(FSocket);
    }
    int Porta() const { return FPorta; }

private:
    int FSocket = -1;
    int FPorta = 0;
};

