/*
 * Turns the chosen options and one order line into a weighing report, then prints, previews or
 * exports it according to the button pressed. Each press loads the rows again, so changed options
 * take effect at once; only the logo is kept between presses.
 */
#include "TF_PesagemDesossaImpressao.h"

#include "Saida.h"
#include "TF_Exportar.h"
#include "ui/common/BaseScreens.h"
#include "ui/common/CompanyLogo.h"
#include "ui/common/DialogService.h"

#include <QPushButton>

namespace desossa::reports {

TF_PesagemDesossaImpressao::TF_PesagemDesossaImpressao(db::Database& db,
                                                       const FiltroPesagens& ordem, QWidget* parent)
    : TCF_PesagemDesossaImpressao(parent)
    , m_db(db)
    , m_ordem(ordem) {
    // A supervisor takes the weighings to a spreadsheet every week.
    B_Exportar()->show();
}

const std::optional<QImage>& TF_PesagemDesossaImpressao::logo() {
    // The outer optional records whether the logo was fetched, the inner one whether there is an
    // image, so a company without a logo is not looked up again.
    if (!m_logo)
        m_logo = ui::LogotipoEmpresa(m_db);
    return *m_logo;
}

void TF_PesagemDesossaImpressao::acao(QPushButton* botao) {
    FiltroPesagens filtro = m_ordem;
    filtro.quebraQualidade = quebraQualidade();
    DadosPesagens dados;
    {
        // The block restores the cursor before any message or dialog opens.
        const ui::WaitCursor espera;
        dados = sintetico() ? carregaSintetico(m_db, filtro) : carregaAnalitico(m_db, filtro);
    }
    if (dados.linhas.empty()) {
        ui::showInformation(tr("Não há nada a ser impresso!!!"));
        return;
    }
    const RelatorioBandas relatorio = montaRelatorio(dados, logo());
    if (botao == B_Imprime())
        imprime(relatorio, this);
    else if (botao == B_Visualiza())
        Preview(this, relatorio);
    else
        exporta(dados, relatorio);
}

void TF_PesagemDesossaImpressao::exporta(const DadosPesagens& dados,
                                         const RelatorioBandas& relatorio) {
    // The screen borrows the rows and the report, so both must outlive Execute().
    TF_Exportar tela(this);
    tela.setNomeSugerido(QStringLiteral("pesagens_desossa_%1").arg(dados.ordem.id));
    tela.setPlanilha([&dados] { return montaPlanilha(dados); });
    tela.setRelatorio(&relatorio);
    tela.Execute();
}

} // namespace desossa::reports
