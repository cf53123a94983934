#include "registers/search/uBuscasLogic.h"

#include "registers/search/uBuscasKinds.h"

#include "core/startup/uConnection.h"
#include "core/documents/uPadroesEmpresa.h"

#include "platform/db/Transaction.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <mutex>

namespace {

std::map<TTipoBusca, TDefinicaoBusca>& Registro()
{
  static std::map<TTipoBusca, TDefinicaoBusca> registro;
  return registro;
}

// The kinds the program lists: one line per kind file.
void RegistraNativas()
{
  static std::once_flag feito;
  std::call_once(feito, [] {
    RegistraBuscasPessoas();
    RegistraBuscasProdutos();
    RegistraBuscasFinanceiro();
    RegistraBuscasContas();
    RegistraBuscasDocumentos();
  });
}

const std::vector<TColunaBusca> kSemColunas;

// The menu's command per kind; the registers the menu has no entry for yet are named by their form,
// which the menu answers with its notice of a screen still being built.
const std::map<TTipoBusca, std::string> kComandos = {
    {TTipoBusca::tPessoas, "APessoas1"},
    {TTipoBusca::tbFornecedor, "APessoas1"},
    {TTipoBusca::tOperacao, "TfrmOperacoes"},
    {TTipoBusca::tProdutoMarca, "DMarca1"},
    {TTipoBusca::tProdutoGrupo, "AGrupo1"},
    {TTipoBusca::tProdutoSubGrupo, "BSubGrupo1"},
    {TTipoBusca::tUnidade, "N5UnidadesdeMedida1"},
    {TTipoBusca::tNCM, "N7NCM1"},
    {TTipoBusca::tProdutoGrupoImpressao, "TfrmGrupoImpressao"},
    {TTipoBusca::tbObservacao, "TfrmCadObservacoes"},
    {TTipoBusca::tbListaPreco, "TfrmListaPreco"},
    {TTipoBusca::tbEspecies, "TfrmEspecie"},
    {TTipoBusca::tbRacas, "TfrmRaca"},
};

bool Em(TTipoBusca t, std::initializer_list<TTipoBusca> lista)
{
  return std::find(lista.begin(), lista.end(), t) != lista.end();
}

} // namespace

void RegistraBusca(TTipoBusca tipo, TDefinicaoBusca definicao)
{
  Registro()[tipo] = std::move(definicao);
}

const TDefinicaoBusca* DefinicaoBusca(TTipoBusca tipo)
{
  RegistraNativas();
  const auto it = Registro().find(tipo);
  return it == Registro().end() ? nullptr : &it->second;
}

std::string Contem(const std::string& texto)
{
  return "%" + texto + "%";
}

std::string ComecaCom(const std::string& texto)
{
  return texto + "%";
}

std::string CabecaPessoas(db::ClientDataSet* config)
{
  const int limite = ConfigInteiro(config, "PESSOA_QUANTIDADE_PESQUISA");
  return "SELECT FIRST " + std::to_string(limite < 1 ? 100 : limite) + " ";
}

std::string ComandoCadastro(TTipoBusca tipo)
{
  const auto it = kComandos.find(tipo);
  return it == kComandos.end() ? std::string() : it->second;
}

TfrmBuscasLogic::TfrmBuscasLogic(TdmConnection& dm, IMensagem& mensagem, db::ClientDataSet* config, int empresa,
                                 int localEstoque)
    : m_dm(dm), m_mensagem(mensagem), m_config(config), m_empresa(empresa), m_localEstoque(localEstoque),
      fdqConsulta(dm.FDConnection1, &dm.FDTransaction1)
{
}

const std::vector<TColunaBusca>& TfrmBuscasLogic::Colunas() const
{
  const TDefinicaoBusca* d = DefinicaoBusca(TipoBusca);
  return d ? d->Colunas : kSemColunas;
}

bool TfrmBuscasLogic::EscondePesquisa() const
{
  const TDefinicaoBusca* d = DefinicaoBusca(TipoBusca);
  return d && d->EscondePesquisa;
}

void TfrmBuscasLogic::Erro(const std::exception& e)
{
  m_mensagem.MostraMensagem(eMSG::MSG_ERR, msgbuscas::Solicitacao, {}, e.what());
}

TContextoBusca TfrmBuscasLogic::Contexto() const
{
  TContextoBusca c;
  c.Texto = edPesquisa;
  c.Retorno = TipoRetorno;
  c.DataI = dtDataI;
  c.DataF = dtDataF;
  c.Empresa = m_empresa;
  c.LocalEstoque = m_localEstoque;
  c.Config = m_config;
  c.Origem = &Origem;
  c.ListaIDProduto = m_dm.Var_ListaIDProduto;
  c.ID = ID;
  c.Hoje = m_hoje;
  return c;
}

void TfrmBuscasLogic::AbreTela(TDateTime hoje)
{
  m_hoje = hoje;
  try {
    DatasVisiveis = false;
    RotulosDatasVisiveis = false;
    dtDataIChange(StartOfTheMonth(hoje));
    dtDataFChange(EndOfTheMonth(hoje));
    m_intervalo = std::max(0, ConfigInteiro(m_config, "G_DELAYBUSCAS"));
    m_disparo = -1;
    AbrirCadastrosVisivel = HabilitaBusca();
    const TDefinicaoBusca* d = DefinicaoBusca(TipoBusca);
    Caption = d ? d->Caption : msgbuscas::CaptionPadrao;
    using T = TTipoBusca;
    Maximizada = Em(TipoBusca, {T::tPessoas, T::tProdutos, T::tServicos, T::tbFornecedor, T::tDocumentos,
                                T::tbTransportador, T::tbFuncionarios, T::tbReservaItens, T::tReciboAvulso,
                                T::tAjusteEstoque, T::tbClassificacaoDPL});
    if (Em(TipoBusca, {T::tbReservaItens, T::tReciboAvulso, T::tbBoletoRemessa, T::tCaixa}) ||
        (TipoBusca == T::tDocumentos && TipoRetorno == TTipoRetorno::trCadProdPacote)) {
      DatasVisiveis = true;
      RotulosDatasVisiveis = true;
    }
    if (TipoBusca == T::tProdutos &&
        (ConfigInteiro(m_config, "DAV_LOCACAO") == 1 || ConfigInteiro(m_config, "NF_LOCACAO") == 1))
      DatasVisiveis = true;
    InfClienteVisivel = TipoBusca == T::tPessoas;
  } catch (const std::exception& e) {
    Erro(e);
  }
}

void TfrmBuscasLogic::SetTexto(const std::string& texto)
{
  edPesquisa = AnsiUpperCase(texto);
}

void TfrmBuscasLogic::Pesquisa()
{
  m_disparo = -1;
  ++m_pesquisas;
  m_pesquisado = edPesquisa;
  const TDefinicaoBusca* d = DefinicaoBusca(TipoBusca);
  if (!d || !d->Consulta) return;
  try {
    const TConsultaBusca consulta = d->Consulta(Contexto());
    m_dm.AbreConexao();
    fdqConsulta.Close();
    fdqConsulta.SQL(consulta.SQL);
    for (const auto& [nome, valor] : consulta.Parametros) fdqConsulta.ParamByName(nome).Value(valor);
    // A statement that fails leaves the list the user sees as it was.
    cdsConsulta.Open(fdqConsulta);
    if (TipoBusca == TTipoBusca::tPessoas && !Origem.TributacaoAberta &&
        ConfigInteiro(m_config, "PESSOA_ORDERDESC") != 1)
      cdsConsulta.SetIndexFieldNames(cdsConsulta.FieldDefs().empty() ? "" : cdsConsulta.FieldDefs()[0].Name);
    cdsConsulta.First();
    // A grouping search starts on the caller's current grouping.
    if (TipoBusca == TTipoBusca::tAgrupadores && Origem.IDAgrupadorAtual > 0)
      cdsConsulta.Locate("ID", {Variant(Origem.IDAgrupadorAtual)});
  } catch (const std::exception& e) {
    Erro(e);
  }
}

void TfrmBuscasLogic::dtDataIChange(TDateTime valor)
{
  dtDataI = valor;
  Pesquisa();
}

void TfrmBuscasLogic::dtDataFChange(TDateTime valor)
{
  dtDataF = valor;
  Pesquisa();
}

void TfrmBuscasLogic::edPesquisaKeyUp(int64_t agoraMs)
{
  if (m_intervalo <= 0 || m_disparo >= 0) return;
  m_disparo = agoraMs + m_intervalo;
}

bool TfrmBuscasLogic::tmPesquisaTimer(int64_t agoraMs)
{
  if (m_disparo < 0 || agoraMs < m_disparo) return false;
  Pesquisa();
  return true;
}

void TfrmBuscasLogic::dbgConsultaTitleClick(const std::string& campo)
{
  try {
    cdsConsulta.SetIndexFieldNames(campo);
  } catch (const std::exception& e) {
    Erro(e);
  }
}

void TfrmBuscasLogic::Cancela()
{
  m_disparo = -1;
  Fechar = true;
}

void TfrmBuscasLogic::Seleciona()
{
  // Typed and chosen before the search's delay was over: the choice is among what was typed.
  if (m_disparo >= 0 && edPesquisa != m_pesquisado) Pesquisa();
  m_disparo = -1;
  if (cdsConsulta.Active() && !cdsConsulta.IsEmpty() && !cdsConsulta.Eof()) {
    Escolhe();
    if (!Fechar) return;  // the effect failed: the form stays open
  }
  Fechar = true;
}

void TfrmBuscasLogic::Escolhe()
{
  TSelecaoBusca s;
  s.Busca = TipoBusca;
  s.Retorno = TipoRetorno;
  for (int i = cdsConsulta.FieldCount() - 1; i >= 0; --i)
    s.Linha[cdsConsulta.FieldDefs()[static_cast<size_t>(i)].Name] = cdsConsulta.Fields(i).Value();
  const TDefinicaoBusca* d = DefinicaoBusca(TipoBusca);
  const TDefinicaoBusca::TEfeito* efeito = nullptr;
  if (d) {
    const auto it = d->Efeitos.find(TipoRetorno);
    if (it != d->Efeitos.end()) efeito = &it->second;
  }
  try {
    if (TipoBusca == TTipoBusca::tbListaPreco) {
      m_dm.Var_ListaIDLista = cdsConsulta.FieldByName("ID").AsInteger();
      if (TipoRetorno == TTipoRetorno::trProdutos) AdicionaListaPreco(cdsConsulta);
    }
    if (!Acao()) return;
    if (TipoBusca == TTipoBusca::tVendedor && TipoRetorno == TTipoRetorno::trConsultaDOC)
      MoveVendedor(cdsConsulta.FieldByName("CODIGO").AsInteger(), Origem.DocumentoConsulta);
    if (efeito) {
      s.Formulario = efeito->Formulario;
      if (efeito->Escreve) efeito->Escreve(cdsConsulta, s.Escritas);
      if (efeito->EscreveContexto) efeito->EscreveContexto(cdsConsulta, Contexto(), s.Escritas);
    }
  } catch (const std::exception& e) {
    Erro(e);
    return;
  }
  Fechar = true;
  if (OnSeleciona) OnSeleciona(s);
}

bool TfrmBuscasLogic::Acao()
{
  using T = TTipoBusca;
  using R = TTipoRetorno;
  TAmbienteAcoes a{m_dm, m_mensagem, m_config, Usuario, VerificaPermissaoEspecial, PedeMotivo};
  if (TipoBusca == T::tbComandas && TipoRetorno == R::trConsultaComandas) {
    const Variant aberta = cdsConsulta.FieldByName("ABERTA").Value();
    try {
      TransfereComanda(a, Origem.ComandaOrigem, cdsConsulta.FieldByName("ID").AsInteger(),
                       !aberta.IsNull() && aberta.AsInteger() == 1);
    } catch (const EMotivoComanda& e) {
      m_mensagem.MostraMensagem(eMSG::MSG_ERR, e.what());
      return false;
    }
    // A refused right ends the choice after its own refusal.
    return true;
  }
  if (TipoBusca == T::tDocumentos &&
      (TipoRetorno == R::trDevEntrada || TipoRetorno == R::trDevSaida || TipoRetorno == R::trDevSaidaRetirada)) {
    const int retorno = TipoRetorno == R::trDevEntrada ? 0 : TipoRetorno == R::trDevSaida ? 1 : 2;
    const Variant entrada = cdsConsulta.FieldByName("DATAENTRADA").Value();
    DevolveDocumento(a, Devolucao, retorno, cdsConsulta.FieldByName("CODIGO").AsInteger(),
                     cdsConsulta.FieldByName("DOCUMENTO").IsNull() ? 0 : cdsConsulta.FieldByName("DOCUMENTO").AsInteger(),
                     entrada.IsNull() ? m_hoje : entrada.AsDateTime(), m_hoje);
    return true;
  }
  if (TipoBusca == T::tbReservaItens && TipoRetorno == R::trNFRervaItens && ReservaNF) {
    ReservaNF->Pessoa(cdsConsulta.FieldByName("IDPESSOA").AsString());
    BuscaNFReservaItens(a, *ReservaNF, cdsConsulta.FieldByName("ID").AsInteger());
  }
  return true;
}

void TfrmBuscasLogic::MoveVendedor(int vendedor, int documento)
{
  // The document and every row that pays its seller move together or not at all.
  static const char* const kComandosMove[] = {
      "UPDATE NF SET NF.IDVENDEDOR = :PARAM WHERE NF.CODIGO = :IDNF",
      "UPDATE DUPLICATAS M SET M.IDVENDEDOR = :PARAM WHERE M.IDNF = :IDNF",
      "UPDATE NF_COMISSAO M SET M.IDVENDEDOR = :PARAM WHERE M.IDNF = :IDNF",
      "UPDATE COMISSAO_PRAZO M SET M.IDVENDEDOR = :PARAM WHERE M.IDNF = :IDNF",
      "UPDATE COMISSAO_VISTA M SET M.IDVENDEDOR = :PARAM WHERE M.IDNF = :IDNF",
  };
  m_dm.AbreConexao();
  db::TTransactionScope t(m_dm.FDConnection1);
  for (const char* sql : kComandosMove) {
    db::Query q(m_dm.FDConnection1, &t.GetTransaction());
    q.SQL(sql);
    q.ParamByName("PARAM").AsInteger(vendedor);
    q.ParamByName("IDNF").AsInteger(documento);
    q.ExecSQL();
  }
  t.Commit();
  m_dm.Commit();
  m_mensagem.MostraMensagem(eMSG::INF_OK, msgbuscas::Concluido);
}

void TfrmBuscasLogic::AdicionaListaPreco(const db::ClientDataSet& linha)
{
  db::ClientDataSet* listas = Origem.cdsLISTAPRECO;
  if (!listas || !listas->Active()) return;
  auto& l = const_cast<db::ClientDataSet&>(linha);
  const Variant id = l.FieldByName("ID").Value();
  for (int r = 1; r <= listas->RecordCount(); ++r)
    if (listas->ValueAt(r, "ID") == id) return;
  listas->Append();
  listas->FieldByName("ID").SetValue(id);
  listas->FieldByName("DESCRICAO").SetValue(l.FieldByName("DESCRICAO").Value());
  listas->FieldByName("VALOR").AsCurrency(Currency());
  listas->FieldByName("PERCENTUAL").AsCurrency(Currency());
  listas->FieldByName("PRODUTO").AsString(Origem.ProdutoDescricao);
  listas->Post();
  listas->First();
}

void TfrmBuscasLogic::btnInfClienteClick()
{
  if (TipoBusca != TTipoBusca::tPessoas || !IdentificaConsumidor) return;
  TIDENTIFICAPESSOA registro;
  try {
    IdentificaConsumidor(registro);
  } catch (const EAbort&) {
    return;  // the chain has said why (an invalid document, nothing typed)
  }
  if (registro.IDPESSOA <= 0) return;
  SetTexto(registro.CPFCNPJ);
  Pesquisa();
  cdsConsulta.First();
  Seleciona();
}

bool TfrmBuscasLogic::HabilitaBusca() const
{
  using T = TTipoBusca;
  switch (TipoBusca) {
  case T::tPessoas:
    return !Origem.NFAberta;
  case T::tbFornecedor:
  case T::tProdutoMarca:
  case T::tProdutoGrupo:
  case T::tProdutoSubGrupo:
  case T::tProdutoGrupoImpressao:
    return TipoRetorno == TTipoRetorno::trCadastraProduto;
  case T::tOperacao:
  case T::tUnidade:
  case T::tNCM:
  case T::tbObservacao:
  case T::tbEspecies:
  case T::tbRacas:
    return true;
  case T::tbListaPreco:
    return TipoRetorno == TTipoRetorno::trProdutos;
  default:
    return false;
  }
}

void TfrmBuscasLogic::ABRIRCADASTROS1Click()
{
  if (!HabilitaBusca()) return;
  const std::string comando = ComandoCadastro(TipoBusca);
  if (AbreCadastro && !comando.empty()) AbreCadastro(comando);
  // The observation, species and breed registers leave the list as it was.
  if (!Em(TipoBusca, {TTipoBusca::tbObservacao, TTipoBusca::tbEspecies, TTipoBusca::tbRacas})) Pesquisa();
}
