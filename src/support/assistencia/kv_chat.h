#pragma once
// The chat client that shows the online-support page in a window of its own: lives in the
// hub's data folder and gets the address and the window bounds as parameters.

#include "common/posicionamento.h"
#include "foundation/files/arquivo_executavel.h"
#include "network/web/url.h"

class TKVChat : public TArquivoExecutavel
{
public:
    TKVChat(IURLPtr URL, const TPosicionamento &Posicionamento);

    IURLPtr URL() const { return FURL; }
    const TPosicionamento &Posicionamento() const { return FPosicionamento; }

    // Starts the client without waiting; the shell's result (above 32: started).
    using TArquivoExecutavel::Executar;
    uint32_t Executar();

    // "--url='ADDRESS' --posicionamento='L,T,W,H'" (only "W,H" when neither Esquerda nor
    // Topo is above 0); a single quote inside a value is doubled.
    static QString Parametros(const QString &Endereco, const TPosicionamento &Posicionamento);
    // DiretorioDadosAplicacao/KVChat/KVChat.exe (or, where programs carry no extension,
    // KVChat/KVChat when only that exists).
    static QString CaminhoPadrao();

private:
    IURLPtr FURL;
    TPosicionamento FPosicionamento;
};
