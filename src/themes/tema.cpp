#include "themes/tema.h"

#include "foundation/servicos/servicos.h"

namespace {

class TSemTemas : public IProvedorTemas
{
public:
    void Carregar() override {}
    ITemaPtr Tema(int32_t) const override { return nullptr; }
};

} // namespace

IProvedorTemas &ProvedorTemas()
{
    static TSemTemas padrao;
    const auto instalado = Servico<IProvedorTemas>();
    return instalado ? *instalado : padrao;
}

void DefinirProvedorTemas(std::shared_ptr<IProvedorTemas> Provedor)
{
    if (Provedor) {
        RegistrarServico(std::move(Provedor));
    } else if (TServicos *servicos = ServicosAtuais()) {
        servicos->Remover<IProvedorTemas>();
    }
}
