#include "themes/tema.h"

#include "foundation/servicos/servicos.h"

TTema::TTema(int32_t Id, const QString &Nome)
    : FId(Id), FNome(Nome), FDatasComemorativas(std::make_shared<TDatasComemorativas>())
{
}

void TTema::Atualizar(const IObjetoListavelPtr &Outro)
{
    auto outro = std::dynamic_pointer_cast<ITema>(Outro);
    if (!outro || outro.get() == this)
        return;
    FNome = outro->Nome();
    FDatasComemorativas->Limpar();
    if (const auto datas = outro->DatasComemorativas())
        for (const IDataComemorativaPtr &d : *datas)
            FDatasComemorativas->Adicionar(d, true);
}

IEventoTemaPtr TTema::Hoje(const QDate &DataTrabalho) const
{
    return FDatasComemorativas->Primeiro([&](const IDataComemorativaPtr &d) {
        return d->DataInicio() <= DataTrabalho && DataTrabalho <= d->DataFim();
    });
}

namespace {

// A theme read from a file while no list of themes is installed: only its id is known.
// Keeping it lets a save write back the id another hub stored.
class TTemaSoId : public ITema
{
public:
    explicit TTemaSoId(int32_t Id) : FId(Id) {}
    QString Chave() const override { return QString::number(FId); }
    void Atualizar(const IObjetoListavelPtr &) override {}
    int32_t Id() const override { return FId; }
    QString Nome() const override { return QString(); }
    std::shared_ptr<TDatasComemorativas> DatasComemorativas() const override { return nullptr; }
    IEventoTemaPtr Hoje(const QDate &) const override { return nullptr; }

private:
    int32_t FId;
};

class TSemTemas : public IProvedorTemas
{
public:
    void Carregar() override {}
    bool Recarregar() override { return true; }
    // Without a list nothing says an id is unknown: every id above 0 is kept as read.
    ITemaPtr Tema(int32_t Id) const override { return Id > 0 ? std::make_shared<TTemaSoId>(Id) : nullptr; }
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
