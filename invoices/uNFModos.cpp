// The invoice form's set-up from the company's settings and the user's rights, and the five
// document modes.

#include "invoices/uNFLogic.h"

#include "fiscal/edocs/uCadObservacoesLogic.h"

#include "core/startup/uConnection.h"
#include "core/startup/uDMConfig.h"
#include "core/persistence/uDataSets.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

void TfrmNFLogic::MontaTela()
{
  TdmDataSets& d = dmDataSets();
  m_ctx.Config->CarregaConfigEmpresa(m_ctx.Empresa);
  try {
    TdmDataSets::AbreConsulta(d.fdqRepresentante, Conexao(), Transacao(),
                              "SELECT P.CODIGO, P.NOME FROM PESSOAS P WHERE P.REPRESENTANTE = 1 AND P.ATIVO = 1 "
                              "ORDER BY P.NOME ASC");
    // Every seller, active or not: a stored document keeps showing the seller it was made by.
    TdmDataSets::AbreConsulta(d.fdqVendedor, Conexao(), Transacao(), "SELECT * FROM PESSOAS P WHERE P.VENDEDOR = 1");
    TdmDataSets::AbreConsulta(d.fdqEstados, Conexao(), Transacao(), "SELECT * FROM ESTADO");
    LeUsuario();
  } catch (const std::exception& e) {
    Falha("Não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!", e);
  }
  for (const std::string& b : kBotoesPaginas)
    Tela.Botoes[b] = false;
  Tela.Menus["DEVOLVERDOC1"] = false;
  Tela.Menus["N8"] = false;
  Tela.Tributacao = 1;
  BuscaConfiguracoes();
  PermiteInserirProduto = true;
  Tela.CPFNotaVisivel = false;
  Tela.Menus["CADASTROS1"] = UsuarioInt("USER_EXIBECADASTROSNF") == 1;
  Tela.Menus["RETIRADAS1"] = UsuarioInt("USER_EXIBERETIRADASNF") == 1;
  Tela.Menus["ImportarXML1"] = UsuarioInt("USER_EXIBEIMPORTARXMLNF") == 1;
  Tela.Menus["FATURARDAV1"] = UsuarioInt("USER_EXIBEFATURARDAVNF") == 1;
  Tela.Menus["RESERVAS1"] = UsuarioInt("USER_EXIBERESERVASNF") == 1;
  Tela.Interestadual = false;
  ModoDoTipo();
  OrganizaBotoes();
  Tela.AgrupadorVisivel = ConfigInt("NF_SOLICITAAGRUPADOR") == 1;
  Tela.Agrupador = ConfigInt("DAV_SOLICITAAGRUPADOR") == 1 ? 0 : 1;
  Tela.DescontoServicoVisivel = ConfigInt("NF_RATEIASERVICO") == 1;
  // The items show in the order they were typed, whatever the height of the line panel.
  if (d.cdsProdutosNF.Active() && d.cdsProdutosNF.FindField("IDORDEM") != nullptr)
    d.cdsProdutosNF.SetIndexFieldNames("IDORDEM");
  Tela.AlturaPanel8 = ConfigInt("NF_ORDENARGRIDPROD") == 1 ? 135 : 81;
}

void TfrmNFLogic::BuscaConfiguracoes()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& nf = d.cdsNF;
  Tela.DescontoProdutoSomenteLeitura = ConfigInt("NFE_DESCONTOTOTAL") == 1;
  Tela.UnitarioEditavel = Tela.TotalEditavel = true;
  if (Evento == TEvento::tAltera) {
    if (ConfigInt("NFE_MUDADATAEMISSAO") == 1)
      Tela.DataEmissaoEditavel = true;
    return;
  }
  if (Evento == TEvento::tClone)
    return;
  Tela.Frete = ConfigInt("NFE_TIPOFRETESEM");
  const bool saidaDePreco = TipoDocumento == TTipoDocumento::tdSaida ||
                            TipoDocumento == TTipoDocumento::tdDevolucaoEntrada ||
                            TipoDocumento == TTipoDocumento::tdDavSaida;
  if (ConfigInt("G_PERMITEMUDARVALOR") == 0 && saidaDePreco)
    Tela.UnitarioEditavel = Tela.TotalEditavel = ConfigInt("NF_MUDAVALORACIMA") != 0;
  if (!Variavel.ADDSERVICO)
    DefineModelo(ModeloPadrao());
  AplicaModeloDevolucao();
  if (EditandoNF()) {
    if (Evento == TEvento::tNovo) {
      db::TClientField& vendedor = nf.FieldByName("IDVENDEDOR");
      const int atual = vendedor.IsNull() ? 0 : vendedor.AsInteger();
      vendedor.AsInteger(ConfigInt("G_PREENCHEVENDEDOR") == 1 && atual <= 0 ? m_ctx.IDFuncionario : 0);
    }
    const bool entrega = ConfigInt("NFE_ENTREGA") == 1;
    nf.FieldByName("RETIRADA").AsInteger(entrega ? 1 : 9);
    nf.FieldByName("ENTREGA").AsInteger(entrega ? 1 : 0);
    Tela.Retira = Tela.Entrega = entrega ? 0 : 1;
    if (ConfigInt("DAV_CHAMAROMANEIO") == 1 && Evento == TEvento::tFatura) {
      Tela.Entrega = 1;
      nf.FieldByName("ENTREGA").AsInteger(0);
    }
  }
  if (ConfigInt("NFE_MUDADATAEMISSAO") == 1)
    Tela.DataEmissaoEditavel = true;
  Tela.TributacaoHabilitada = ConfigInt("NFE_PERGUNTATRIB") != 0;
  Tela.Menus["OPESNF1"] = UsuarioInt("PERMITEOPCOESNF") != 0;
  Tela.Menus["Financeiro1"] = UsuarioInt("PERMITEFINANCEIRONF") != 0;
  Tela.VendedorHabilitado =
      UsuarioInt("TROCAVENDEDOR") == 1 && d.fdqVendedor.Active() && !d.fdqVendedor.IsEmpty();
}

std::string TfrmNFLogic::ModeloPadrao() const
{
  const std::string modelo = ConfigStr("NFE_MODELOPADRAOG");
  return modelo.empty() ? "55" : modelo;
}

void TfrmNFLogic::AplicaModeloDevolucao()
{
  if (TipoDocumento == TTipoDocumento::tdDevolucaoEntrada)
    DefineModelo(ConfigStr("NF_MODELODEVENTRADA"));
  if (TipoDocumento == TTipoDocumento::tdDevolucaoSaida)
    DefineModelo(ConfigStr("NF_MODELODEVSAIDA"));
  if (NFBaseada)
    DefineModelo("55");
}

void TfrmNFLogic::OrganizaBotoes()
{
  // The buttons are laid out by the form in the order of kBotoesPaginas; only the visible ones
  // take a place, so nothing is to be moved here.
}

void TfrmNFLogic::ModoDoTipo()
{
  switch (TipoDocumento) {
  case TTipoDocumento::tdEntradaPropria:
    varTipoNF = "ENTRADAPROPRIA";
    EntradaPropria();
    break;
  case TTipoDocumento::tdEntradaTerceiros:
    EntradaTerceiros();
    break;
  case TTipoDocumento::tdSaida:
    varTipoNF = "SAIDANF";
    Saida();
    break;
  case TTipoDocumento::tdDevolucaoEntrada:
    varTipoNF = "DEVOLUCAOENTRADA";
    DevolucaoEntrada();
    break;
  case TTipoDocumento::tdDevolucaoSaida:
    varTipoNF = "DEVOLUCAOSAIDA";
    DevolucaoSaida();
    break;
  default:
    break;
  }
}

namespace {

void MostraBotoes(TTelaNF& t, std::initializer_list<const char*> botoes)
{
  for (const char* b : botoes)
    t.Botoes[b] = true;
}

} // namespace

void TfrmNFLogic::PessoaPadrao(const char* nome)
{
  Tela.PessoaCodigo = "0";
  Tela.PessoaNome = nome;
}

void TfrmNFLogic::AutomaticasObservacao()
{
  if (Evento != TEvento::tNovo || !EditandoNF())
    return;
  db::TClientField& obs = dmDataSets().cdsNF.FieldByName("OBSERVACAO");
  const std::string atual = obs.IsNull() ? std::string() : obs.AsString();
  if (!Trim(atual).empty())
    return;
  const std::string automaticas = RetornaObservacoesAutomaticas(Conexao(), Transacao(), varTipoNF);
  const std::string texto = Trim(atual + " " + automaticas);
  if (!texto.empty())
    obs.AsString(texto);
}

void TfrmNFLogic::Modo(const char* tipo, const char* titulo, const char* data1, const char* pessoa, const char* cfop,
                       const std::function<void()>& proprio)
{
  try {
    db::ClientDataSet& nf = dmDataSets().cdsNF;
    const bool terceiros = TipoDocumento == TTipoDocumento::tdEntradaTerceiros;
    if (EditandoNF()) {
      nf.FieldByName("TIPO").AsString(tipo);
      // The access key is typed only in a third party's entry, and kept when it is stored.
      if (!terceiros || Evento == TEvento::tNovo)
        nf.FieldByName("CHAVENFE").Clear();
    }
    Tela.Titulo = titulo;
    Tela.Banner = std::string("   ") + titulo;
    Tela.lbData1 = data1;
    Tela.lbPessoa = pessoa;
    Tela.lbCFOP = cfop;
    Tela.AlturaCabecalho = 97;
    Tela.ChaveLabelVisivel = Tela.ChaveEditVisivel = Tela.ChaveNoLugarDoVendedor = false;
    proprio();
    if (!terceiros)
      AutomaticasObservacao();
    AbreProduto();
    if (Evento == TEvento::tNovo && Tela.PessoaHabilitada)
      Tela.Foco = "dbedPessoa";
  } catch (const std::exception& e) {
    Falha("Não foi possível enviar a solicitação! #ERRO AO CRIAR TELA DE VENDA#", "DOCUMENTOS", e);
  }
}

void TfrmNFLogic::EscondeMenusDeVenda()
{
  for (const char* m : {"FATURARDAV1", "RETIRADAS1", "OPESNF1", "RESERVAS1"})
    Tela.Menus[m] = false;
}

void TfrmNFLogic::Saida()
{
  Modo("SP", "NOTA FISCAL DE SAÍDA", "Saida:", "Cliente:", "Tipo Venda:", [this] {
    TdmDataSets& d = dmDataSets();
    db::ClientDataSet& nf = d.cdsNF;
    Tela.VendedorVisivel = true;
    Tela.lbVendedor = "Vendedor:";
    MostraBotoes(Tela, {"btnImpostos", "btnCarga", "btnObservacoes", "btnOperacoes", "btnProdutos",
                        "btnReferenciados", "btnEntrega"});
    db::TClientField* servico = d.fdqModelo.Active() && PosicionaModelo() ? d.fdqModelo.FindField("SERVICO") : nullptr;
    Tela.Botoes["btnServicos"] = servico != nullptr && !servico->IsNull() && servico->AsInteger() == 1;
    Tela.Botoes["btnPET"] = TipoDocumento == TTipoDocumento::tdSaida && ConfigInt("PETSHOP") == 1;
    Tela.Menus["RETIRADAS1"] = UsuarioInt("USER_EXIBERETIRADASNF") == 1;
    Tela.CPFNotaVisivel = true;
    const bool guardaDatas = Evento == TEvento::tAltera && Trim(nf.FieldByName("MODELO").AsString()) == "02";
    if (!guardaDatas && EditandoNF()) {
      const TDateTime agora = m_ctx.dm->DataHoraServidor();
      nf.FieldByName("DATAENTRADA").AsDateTime(DateOf(agora));
      nf.FieldByName("DATAEMISSAO").AsDateTime(DateOf(agora));
      nf.FieldByName("HORASAIDA").AsDateTime(TimeOf(agora));
    }
    if (Evento == TEvento::tNovo)
      PessoaPadrao("CLIENTE DIVERSOS");
    if (NFBaseada) {
      Tela.Titulo = "NOTA FISCAL BASEADA EM OUTROS DOCUMENTOS";
      Tela.Banner = "    NOTA FISCAL BASEADA";
      db::TClientField& pessoa = nf.FieldByName("IDPESSOAS");
      if (!pessoa.IsNull() && pessoa.AsInteger() > 0 && Evento != TEvento::tNovo) {
        Tela.PessoaHabilitada = false;
        Tela.Titulo = "NF BASEADA EM OUTROS DOCUMENTOS";
        Tela.Banner = "   NF BASEADA EM OUTROS DOCUMENTOS";
        db::TClientField& desconto = nf.FieldByName("VALORDESCONTO");
        Variavel.DESCONTO = desconto.IsNull() ? Currency() : desconto.AsCurrency();
      }
    }
    d.Esvazia(d.cdsNFProdutoControle, Conexao(), Transacao());
  });
}

void TfrmNFLogic::EntradaPropria()
{
  Modo("EP", "NF: ENTRADA PRÓPRIA", "Entrada:", "Fornecedor:", "Tipo Compra:", [this] {
    Tela.VendedorVisivel = false;
    Tela.ChaveLabelVisivel = Tela.ChaveNoLugarDoVendedor = true;
    MostraBotoes(Tela, {"btnImpostos", "btnCarga", "btnObservacoes", "btnOperacoes", "btnProdutos",
                        "btnReferenciados", "btnEntrega"});
    EscondeMenusDeVenda();
    Tela.Menus["DEVOLVERDOC1"] = UsuarioInt("USER_EXIBEDEVOLVERDOCNF") == 1;
    // Every event: a stored document's person comes back when its fields are loaded.
    PessoaPadrao("FORNECEDOR DIVERSOS");
  });
}

void TfrmNFLogic::EntradaTerceiros()
{
  Modo("ET", "NF: ENTRADA TERCEIROS", "Entrada:", "Fornecedor:", "Tipo Compra:", [this] {
    TdmDataSets& d = dmDataSets();
    db::ClientDataSet& nf = d.cdsNF;
    Tela.VendedorVisivel = false;
    Tela.ChaveLabelVisivel = Tela.ChaveEditVisivel = Tela.ChaveNoLugarDoVendedor = true;
    MostraBotoes(Tela, {"btnImpostos", "btnCarga", "btnObservacoes", "btnOperacoes", "btnProdutos"});
    // F11 is the costs page here: its button is shown as such when the company keeps vehicle costs.
    const bool custos = ConfigInt("CTE") == 1;
    Tela.Botoes["btnCustos"] = custos;
    Tela.Botoes["btnEntrega"] = !custos;
    Tela.DataEmissaoEditavel = true;
    Tela.Tributacao = 0;
    Tela.TributacaoHabilitada = false;
    // The supplier's number and series are typed.
    Tela.SerieTexto.clear();
    Tela.DocumentoTexto.clear();
    Tela.SerieSomenteLeitura = Tela.DocumentoSomenteLeitura = false;
    if (EditandoNF()) {
      nf.FieldByName("SERIE").Clear();
      nf.FieldByName("DOCUMENTO").Clear();
      nf.FieldByName("DATAENTRADA").AsDateTime(DateOf(m_ctx.dm->DataHoraServidor()));
    }
    Tela.ForaTotalVisivel = true;
    EscondeMenusDeVenda();
    if (Evento == TEvento::tNovo)
      PessoaPadrao("FORNECEDOR DIVERSOS");
    d.Esvazia(d.cdsNFProdutoControle, Conexao(), Transacao());
  });
}

void TfrmNFLogic::ModoDevolucao()
{
  Tela.Menus["DEVOLVERDOC1"] = UsuarioInt("USER_EXIBEDEVOLVERDOCNF") == 1;
  Tela.Menus["N8"] = true;
  if (Evento == TEvento::tNovo)
    PessoaPadrao("CLIENTE DIVERSOS");
}

void TfrmNFLogic::DevolucaoEntrada()
{
  Modo("DE", "DEVOLUÇÃO DE ENTRADA", "Saida:", "Fornecedor:", "Tipo Dev.:", [this] {
    Tela.VendedorVisivel = false;
    MostraBotoes(Tela, {"btnImpostos", "btnCarga", "btnObservacoes", "btnOperacoes", "btnProdutos",
                        "btnReferenciados", "btnEntrega"});
    ModoDevolucao();
  });
}

void TfrmNFLogic::DevolucaoSaida()
{
  Modo("DS", "DEVOLUÇÃO DE SAÍDA", "Entrada:", "Cliente:", "Tipo Dev:", [this] {
    Tela.VendedorVisivel = true;
    Tela.lbVendedor = "Vendedor:";
    // A return of an exit never offers the delivery page.
    MostraBotoes(Tela, {"btnImpostos", "btnObservacoes", "btnOperacoes", "btnProdutos", "btnReferenciados",
                        "btnCarga"});
    ModoDevolucao();
    EscondeMenusDeVenda();
  });
}
