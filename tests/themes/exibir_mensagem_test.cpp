// ExibirMensagem: the flags choose the icon and buttons, the answer comes back, and the
// caption is the one given (blank is left to the box, which shows the application title).
#include "themes/exibir_mensagem.h"

#include <gtest/gtest.h>

TEST(ExibirMensagem, FlagsEscolhemIconeEBotoes)
{
    struct Caso
    {
        unsigned Flags;
        ui_hooks::Icone Icone;
        ui_hooks::Botoes Botoes;
    } casos[] = {
        {MB_OK | MB_ICONWARNING, ui_hooks::Icone::Alerta, ui_hooks::Botoes::Ok},
        {MB_OK | MB_ICONINFORMATION, ui_hooks::Icone::Informacao, ui_hooks::Botoes::Ok},
        {MB_YESNO | MB_ICONQUESTION, ui_hooks::Icone::Pergunta, ui_hooks::Botoes::SimNao},
        {MB_OKCANCEL | MB_ICONERROR, ui_hooks::Icone::Erro, ui_hooks::Botoes::OkCancelar},
        {MB_OK, ui_hooks::Icone::Nenhum, ui_hooks::Botoes::Ok},
    };
    for (const Caso &c : casos) {
        QString texto, titulo;
        ui_hooks::Icone icone{};
        ui_hooks::Botoes botoes{};
        ui_hooks::DefinirCaixaMensagem([&](const QString &t, const QString &ti, ui_hooks::Icone i, ui_hooks::Botoes b) {
            texto = t;
            titulo = ti;
            icone = i;
            botoes = b;
            return int(ui_hooks::RespostaSim);
        });
        EXPECT_EQ(ExibirMensagem(QStringLiteral("\"Prezado Cliente\"\r\rTexto"), c.Flags, QStringLiteral("Título")),
                  ui_hooks::RespostaSim);
        EXPECT_EQ(texto, QStringLiteral("\"Prezado Cliente\"\r\rTexto"));
        EXPECT_EQ(titulo, QStringLiteral("Título"));
        EXPECT_EQ(icone, c.Icone) << c.Flags;
        EXPECT_EQ(botoes, c.Botoes) << c.Flags;
    }
    ui_hooks::DefinirCaixaMensagem({});
}
