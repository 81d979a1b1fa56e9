/*
 * Opens a trimmed address in the default browser through TURL. When no browser starts, the failure
 * is logged when a log exists, and the user gets a warning box with the address. The call then
 * answers false.
 */
#include "network/web/abrir_pagina.h"

#include "foundation/log/arquivo_log.h"
#include "foundation/ui_hooks.h"
#include "network/web/url.h"

bool AbrirPaginaNoNavegador(const QString &Endereco)
{
    const QString endereco = Endereco.trimmed();
    // A blank or all-whitespace address is refused before any browser, log entry or message box is
    // tried.
    if (endereco.isEmpty())
        return false;
    if (TURL(endereco).AbrirNoNavegadorPadrao())
        return true;
    if (const auto log = ArquivoLog())
        log->Alerta(QStringLiteral("Nenhum navegador abriu a página %1").arg(endereco));
    ui_hooks::MostrarCaixaMensagem(
        QStringLiteral("\"Prezado Cliente\"\r\rNão foi encontrado um navegador de internet neste computador para abrir "
                       "a página:\r\r%1\r\rCopie o endereço e abra-o em um navegador.")
            .arg(endereco),
        QStringLiteral("KVTrivenor"), ui_hooks::Icone::Alerta, ui_hooks::Botoes::Ok);
    return false;
}
