#pragma once

#include "RelatorioPesagens.h"
#include "TCF_PesagemDesossaImpressao.h"

#include <optional>

namespace desossa::db {
class Database;
}

namespace desossa::reports {

// The deboning weighings of one order line, on screen, on paper or exported.
class TF_PesagemDesossaImpressao : public TCF_PesagemDesossaImpressao {
    Q_OBJECT
public:
    // `ordem`: the company, production date and order of the list's row.
    TF_PesagemDesossaImpressao(db::Database& db, const FiltroPesagens& ordem,
                               QWidget* parent = nullptr);

protected:
    void acao(QPushButton* botao) override;

private:
    const std::optional<QImage>& logo();
    void exporta(const DadosPesagens& dados, const RelatorioBandas& relatorio);

    db::Database& m_db;
    FiltroPesagens m_ordem;
    std::optional<std::optional<QImage>> m_logo;
};

} // namespace desossa::reports
