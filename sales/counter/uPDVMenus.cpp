#include "sales/counter/uPDVMenus.h"

#include "platform/ui/Controls.h"

#include <QFont>
#include <QVBoxLayout>

namespace {

// A button that opens window `classe` with `presets`.
TBotaoMenuPDV Janela(TfrmPDVLogic& logic, const char* nome, const char* caption, const char* classe,
                     TPresetsPDV presets = {}) {
  return {nome, caption, [&logic, classe, presets] { logic.AbreJanela(classe, presets); }};
}

// A button that opens window `classe` only with the special right 107.
TBotaoMenuPDV JanelaCom107(TfrmPDVLogic& logic, const char* nome, const char* caption, const char* classe,
                           TPresetsPDV presets) {
  return {nome, caption, [&logic, classe, presets] {
            if (logic.Permissao(107, "Digite senha para abrir movimento!")) logic.AbreJanela(classe, presets);
          }};
}

}  // namespace

TfrmMenuPDV::TfrmMenuPDV(QWidget* owner, const QString& nome, const QString& titulo, std::vector<TBotaoMenuPDV> botoes)
    : ui::TForm(owner, nome) {
  SetCaption(titulo);
  auto* layout = new QVBoxLayout(this);
  auto* lbTitulo = new ui::TLabel(this, "lbTitulo", titulo);
  QFont f = lbTitulo->font();
  f.setPointSize(16);
  f.setBold(true);
  lbTitulo->setFont(f);
  lbTitulo->setAlignment(Qt::AlignCenter);
  layout->addWidget(lbTitulo);
  for (TBotaoMenuPDV& b : botoes) {
    auto* botao = new ui::TBitBtn(this, QString::fromStdString(b.Nome), QString::fromStdString(b.Caption));
    botao->setMinimumSize(320, 46);
    QFont fb = botao->font();
    fb.setPointSize(12);
    botao->setFont(fb);
    botao->setVisible(b.Visivel);
    botao->setAutoDefault(true);
    layout->addWidget(botao);
    connect(botao, &QPushButton::clicked, this, Guarda([acao = std::move(b.Acao)] { if (acao) acao(); }));
  }
  // As large as its buttons need, and no larger.
  adjustSize();
  SetResizable(false);
}

std::vector<TBotaoMenuPDV> BotoesFaturamento(TfrmPDVLogic& l) {
  return {
      Janela(l, "btnGerenciadorNFe", "Gerenciador de NF-e / NFC-e", "TfrmGerenciadorNFE"),
      Janela(l, "btnConsultaComandas", "Consulta Comandas", "TfrmConsultaComandas"),
      Janela(l, "btnConsultaDocumentos", "Consulta Documentos", "TfrmConsultaDoc"),
      Janela(l, "btnLancarComanda", "Lançar Comanda", "TfrmComandaItens"),
      Janela(l, "btnConsultaDAV", "Consulta Documentos(DAV)", "TfrmConsultaDAV", {{"TipoTela", "C"}}),
      Janela(l, "btnDevolucaoEntrada", "Devolução de Entrada", "TfrmNF",
             {{"TipoDocumento", "tdDevolucaoEntrada"}, {"Evento", "tNovo"}}),
      Janela(l, "btnDevolucaoSaida", "Devolução de Saída", "TfrmNF",
             {{"TipoDocumento", "tdDevolucaoSaida"}, {"Evento", "tNovo"}}),
  };
}

std::vector<TBotaoMenuPDV> BotoesCadastros(TfrmPDVLogic& l) {
  return {
      Janela(l, "btnPessoas", "Pessoas", "TfrmPessoas"),
      Janela(l, "btnItens", "Itens", "TfrmProdutos", {{"TipoProduto", "P"}}),
      Janela(l, "btnUnidades", "Unidades de Medidas", "TfrmUnidades"),
      Janela(l, "btnLinhas", "linhas", "TfrmMarca"),
      Janela(l, "btnGrupos", "Grupos", "TfrmGrupo"),
      Janela(l, "btnSubGrupo", "Sub-Grupo", "TfrmSubGrupo"),
      Janela(l, "btnComandas", "Comandas", "TfrmComanda"),
  };
}

std::vector<TBotaoMenuPDV> BotoesFinanceiro(TfrmPDVLogic& l) {
  std::vector<TBotaoMenuPDV> b = {
      JanelaCom107(l, "btnRecebimento", "Recebimento de Contas", "TfrmBaixaContas", {{"TipoDPL", "R"}}),
      {"btnSangria", "Sangria", [&l] { l.OperacaoCaixaMenu("SA"); }},
      {"btnSuprimento", "Suprimento", [&l] { l.OperacaoCaixaMenu("SU"); }},
      Janela(l, "btnLancamentoAvulso", "Lançamento Avulso", "TfrmLancaGerencial",
             {{"TemProvisoes", "False"}, {"IDBanco", "0"}, {"dtLancamento", "Hoje"}}),
      JanelaCom107(l, "btnMovimentoCaixa", "Movimento de Caixa", "TfrmMovimentos", {{"TipoMovimento", "C"}}),
  };
  b[3].Visivel = l.Config().PDV_ABRELANCAMENTOCAIXA == 1;
  b[4].Visivel = l.Config().PDV_ABREMOVIMENTOCAIXA == 1;
  return b;
}

std::vector<TBotaoMenuPDV> BotoesCupom(TfrmPDVLogic& l, TRotinasCupom r) {
  return {
      {"btnCancelaUltimoCupom", "Cancela Último Cupom",
       [&l] {
         // Cancelling the last coupon has no routine of its own: the question is all there is.
         if (l.Contexto().Mensagem) l.Contexto().Mensagem->MostraMensagem(eMSG::CONF_OTHER, "Deseja cancelar cupom?");
       }},
      {"btnCancelaPreVendas", "Cancela Pré-vendas", {}},
      {"btnLeituraX", "Leitura X", [&l, f = r.LeituraXPAF] { l.Executa(f, "LeituraXPAF"); }},
      {"btnReducaoZ", "Redução Z", [&l, f = r.ReducaoZPAF] { l.Executa(f, "ReducaoZPAF"); }},
  };
}

TfrmMenuFaturamento::TfrmMenuFaturamento(QWidget* owner, TfrmPDVLogic& logic)
    : TfrmMenuPDV(owner, "frmMenuFaturamento", "FATURAMENTO", BotoesFaturamento(logic)) {}

TfrmMenuCadastros::TfrmMenuCadastros(QWidget* owner, TfrmPDVLogic& logic)
    : TfrmMenuPDV(owner, "frmMenuCadastros", "CADASTROS", BotoesCadastros(logic)) {}

TfrmMenuFinanceiro::TfrmMenuFinanceiro(QWidget* owner, TfrmPDVLogic& logic)
    : TfrmMenuPDV(owner, "frmMenuFinanceiro", "FINANCEIRO", BotoesFinanceiro(logic)) {}

TfrmMenuCupom::TfrmMenuCupom(QWidget* owner, TfrmPDVLogic& logic, TRotinasCupom rotinas)
    : TfrmMenuPDV(owner, "frmMenuCupom", "MENU CUPOM FISCAL", BotoesCupom(logic, std::move(rotinas))) {
  SetCaption("Menu Cupom Fiscal");
}
