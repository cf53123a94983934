#include "uCadastroLogic.h"

#include "core/uConnection.h"
#include "core/uDatabaseRoutines.h"

#include "platform/db/DatabaseError.h"
#include "platform/rtl/SysUtils.h"

namespace {

// A column of the rights row: allowed only when it holds 1.
bool Permite(const db::Query& q, const char* coluna)
{
  const db::TField& f = q.FieldByName(coluna);
  return !f.IsNull() && f.AsInteger() == 1;
}

} // namespace

TDireitosCadastro LeDireitosCadastro(db::Connection& connection, db::Transaction* transaction, int usuario,
                                     int registro)
{
  db::Query q(connection, transaction);
  q.SQL("SELECT U.INCLUIR, U.ALTERAR, U.DELETAR, U.RELATORIO, U.DETALHES, U.OUTROS "
        "FROM USUARIOS_CADASTRO U WHERE U.IDUSUARIOS = :PARAM AND U.IDCONFIGCAD = :PARAM1");
  q.ParamByName("PARAM").AsInteger(usuario);
  q.ParamByName("PARAM1").AsInteger(registro);
  q.Open();
  TDireitosCadastro d;
  if (q.Eof()) return d;
  d.Incluir = Permite(q, "INCLUIR");
  d.Alterar = Permite(q, "ALTERAR");
  d.Deletar = Permite(q, "DELETAR");
  d.Relatorio = Permite(q, "RELATORIO");
  d.Detalhes = Permite(q, "DETALHES");
  d.Outros = Permite(q, "OUTROS");
  return d;
}

TfrmCadastroLogic::TfrmCadastroLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio,
                                     int usuario, int empresa, TDefinicaoCadastro definicao)
    : fdqPesquisa(dm.FDConnection1, &dm.FDTransaction1), fdqCad(dm.FDConnection1, &dm.FDTransaction1), m_dm(dm),
      m_mensagem(mensagem), m_relatorio(relatorio), m_usuario(usuario), m_empresa(empresa),
      m_def(std::move(definicao))
{
  fdqPesquisa.SQL(m_def.SqlPesquisa);
  fdqCad.SQL(m_def.SqlCadastro);
}

TfrmCadastroLogic::~TfrmCadastroLogic() = default;

void TfrmCadastroLogic::MostraMensagem(eMSG tipo, const std::string& texto, const std::string& detalhes)
{
  m_mensagem.MostraMensagem(tipo, texto, {}, detalhes);
}

void TfrmCadastroLogic::AbreTela()
{
  m_tela = TTelaCadastro::tcConsulta;
  m_texto.clear();
  try {
    ConfigUser();
  } catch (const std::exception&) {
    // Rights that cannot be read leave every button hidden: the user can still look at the list.
    m_direitos = {};
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Solicitacao);
  }
  if (m_def.TemAtivo) Ativo = 1;
}

void TfrmCadastroLogic::Pesquisa(const std::string& texto)
{
  m_texto = texto;
  try {
    m_dm.AbreConexao();
    fdqPesquisa.Close();
    ParametrosPesquisa(fdqPesquisa, texto);
    if (m_def.TemAtivo) fdqPesquisa.ParamByName("ATIVO").AsInteger(Ativo);
    cdsPesquisa.Open(fdqPesquisa);
  } catch (const std::exception&) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Solicitacao);
  }
}

void TfrmCadastroLogic::Repesquisa()
{
  Variant chave;
  if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty()) chave = ChaveAtual();
  Pesquisa(m_texto);
  if (!chave.IsNull() && cdsPesquisa.Active()) cdsPesquisa.Locate(m_def.Chave, {chave});
}

void TfrmCadastroLogic::Avanca()
{
  m_tela = TTelaCadastro::tcCadastro;
}

void TfrmCadastroLogic::Volta()
{
  m_tela = TTelaCadastro::tcConsulta;
  cdsCad.Close();
}

Variant TfrmCadastroLogic::ChaveAtual() const
{
  return cdsPesquisa.ValueAt(cdsPesquisa.RecNo(), m_def.Chave);
}

void TfrmCadastroLogic::AbreCadastro(const Variant& chave)
{
  cdsCad.Close();
  fdqCad.Close();
  fdqCad.Params().at(0).Value(chave);
  cdsCad.Open(fdqCad);
}

void TfrmCadastroLogic::Consulta(db::ClientDataSet& destino, const std::string& sql,
                                 const std::vector<Variant>& valores)
{
  std::unique_ptr<db::Query> q = AbreConsulta(m_dm.FDConnection1, &m_dm.FDTransaction1, sql, valores);
  q->Close();
  destino.Open(*q);
}

void TfrmCadastroLogic::Novo()
{
  try {
    AntesNovo();
    AbreCadastro(Variant());
    cdsCad.Append();
    Padroes();
  } catch (const std::exception&) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Solicitacao);
  }
}

void TfrmCadastroLogic::Altera()
{
  if (!m_direitos.Alterar) return;
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    MostraMensagem(eMSG::INF_OTHER, msgcadastro::SemDadosAlterar);
    AbreTela();
    return;
  }
  if (!PermiteAlterar(ChaveAtual())) {
    Volta();
    return;
  }
  try {
    AbreCadastro(ChaveAtual());
    cdsCad.Edit();
    AposAltera();
  } catch (const std::exception&) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::FalhaEditar);
  }
}

void TfrmCadastroLogic::Valida()
{
  ValidaCampos = 1;
  m_falha = {};
  if (!m_def.TemValidacao) return;
  if (std::optional<TFalhaValidacao> f = Checa()) {
    m_falha = *f;
    ValidaCampos = 0;
    MostraMensagem(f->Tipo, f->Mensagem);
  }
}

void TfrmCadastroLogic::ChecaObrigatorios()
{
  for (const std::string& nome : m_def.Obrigatorios) {
    const db::TClientField& f = cdsCad.FieldByName(nome);
    if (f.IsNull() || Trim(f.AsString()).empty()) throw db::EDatabaseError("Field '" + nome + "' must have a value");
  }
}

void TfrmCadastroLogic::Aplica()
{
  ChecaObrigatorios();
  cdsCad.Post();
  cdsCad.ApplyUpdates(m_dm.FDConnection1, m_def.Tabela, {m_def.Chave});
  m_dm.FDConnection1AfterCommit();
}

void TfrmCadastroLogic::Grava()
{
  Valida();
  if (ValidaCampos != 1) return;
  try {
    const db::TDataSetState estado = cdsCad.State();
    if (estado != db::TDataSetState::dsEdit && estado != db::TDataSetState::dsInsert) return;
    AntesGrava();
    Aplica();
    fdqCad.Close();
    MostraMensagem(eMSG::INF_OTHER, estado == db::TDataSetState::dsEdit ? msgcadastro::Alterado : msgcadastro::Inserido);
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Solicitacao, m_def.DetalhesNoErro ? e.what() : std::string());
  }
}

void TfrmCadastroLogic::Deleta()
{
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    MostraMensagem(eMSG::INF_OTHER, msgcadastro::SemRegistroExcluir);
    return;
  }
  if (m_mensagem.MostraMensagem(eMSG::CONF_OTHER, msgcadastro::ConfirmaExcluir) != MsgSim) return;
  try {
    AbreCadastro(ChaveAtual());
    cdsCad.Delete();
    cdsCad.ApplyUpdates(m_dm.FDConnection1, m_def.Tabela, {m_def.Chave});
    m_dm.FDConnection1AfterCommit();
    cdsCad.Close();
    MostraMensagem(eMSG::INF_OTHER, msgcadastro::Excluido);
  } catch (const std::exception&) {
    cdsCad.Close();
    MostraMensagem(eMSG::INF_OTHER, msgcadastro::FalhaExcluir);
  }
}

void TfrmCadastroLogic::ConfigUser()
{
  m_dm.AbreConexao();
  TDireitosCadastro direitos = LeDireitosCadastro(m_dm.FDConnection1, &m_dm.FDTransaction1, m_usuario, m_def.Registro);
  RetemDireitos(direitos);
  m_direitos = direitos;
}

void TfrmCadastroLogic::Relatorio()
{
  try {
    m_dm.prmRelatorio = m_def.RelatorioLista;
    m_relatorio.Mostra(m_def.RelatorioLista, TabelaRelatorio(cdsPesquisa, m_def.NomeDataSet));
  } catch (const std::exception&) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Erro);
  }
}

void TfrmCadastroLogic::Detalhes()
{
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  try {
    db::ClientDataSet linha;
    Consulta(linha, m_def.SqlDetalhe, {ChaveAtual()});
    m_dm.prmRelatorio = m_def.RelatorioDetalhe;
    m_relatorio.Mostra(m_def.RelatorioDetalhe, TabelaRelatorio(linha, m_def.NomeDataSet));
  } catch (const std::exception&) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Erro);
  }
}

void TfrmCadastroLogic::btnIncluirClick()
{
  if (!m_direitos.Incluir) return;
  Avanca();
  Novo();
}

void TfrmCadastroLogic::btnAlterarClick()
{
  if (!m_direitos.Alterar) return;
  Avanca();
  Altera();
}

bool TfrmCadastroLogic::dbgConsultaDblClick()
{
  if (ModoSelecao()) return Seleciona();
  if (m_direitos.Alterar) btnAlterarClick();
  return false;
}

void TfrmCadastroLogic::btnDeleteClick()
{
  if (!m_direitos.Deletar) return;
  Deleta();
  Repesquisa();
}

void TfrmCadastroLogic::imGravarClick()
{
  Grava();
  if (!m_def.TemValidacao || ValidaCampos == 1) {
    cdsCad.Cancel();
    cdsCad.Close();
    AbreTela();
  }
}

void TfrmCadastroLogic::AtivaDesativa(int estado)
{
  if (!m_def.TemAtivo) return;
  const bool vazia = !cdsPesquisa.Active() || cdsPesquisa.IsEmpty();
  const Variant chave = vazia ? Variant() : ChaveAtual();
  if (!PermiteAtivaDesativa(estado, chave) || vazia) return;
  if (AtualizaAtivo(m_dm, estado, chave.AsInteger(), m_def.Tabela, m_def.Chave)) Pesquisa(m_texto);
}

void TfrmCadastroLogic::Exibe(int ativo)
{
  Ativo = ativo;
  Pesquisa(m_texto);
}
