#include "registers/uCadastroLogic.h"

#include "core/startup/uConnection.h"
#include "core/routines/uDatabaseRoutines.h"

#include "platform/db/DatabaseError.h"
#include "platform/rtl/SysUtils.h"

#include <regex>

namespace msgcadastro {

std::string Obrigatorio(const std::string& rotulo)
{
  return "O campo " + rotulo + " é obrigatório!";
}

std::string Duplicado(const std::string& rotulo, const std::string& valor)
{
  return "Já existe um cadastro com " + rotulo + " " + valor + "!";
}

std::string Tamanho(const std::string& rotulo, int tamanho)
{
  return "O campo " + rotulo + " aceita no máximo " + std::to_string(tamanho) + " caracteres!";
}

std::string ValorInvalido(const std::string& rotulo, const std::string& valor)
{
  return "O valor \"" + valor + "\" não é válido para o campo " + rotulo + "!";
}

} // namespace msgcadastro

namespace {

bool Vazio(const db::TClientField& f)
{
  return f.IsNull() || Trim(f.AsString()).empty();
}

// The field a database error names: the column of a refused null value, or of a duplicated key.
std::string CampoDoErro(const std::string& erro)
{
  static const std::regex coluna(R"re(validation error for column "?[^"]*"?\."?([A-Za-z0-9_$]+))re");
  static const std::regex chave(R"re(Problematic key value is \("([A-Za-z0-9_$]+)" = )re");
  std::smatch m;
  if (std::regex_search(erro, m, coluna) || std::regex_search(erro, m, chave)) return m[1].str();
  return {};
}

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

void TfrmCadastroLogic::DefineRotulo(const std::string& campo, const std::string& rotulo)
{
  for (auto& [c, r] : m_rotulos)
    if (db::SameName(c, campo)) {
      r = rotulo;
      return;
    }
  m_rotulos.emplace_back(campo, rotulo);
}

std::string TfrmCadastroLogic::Rotulo(const std::string& campo) const
{
  for (const auto& [c, r] : m_rotulos)
    if (db::SameName(c, campo) && !r.empty()) return r;
  return campo;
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
    AposPesquisa();
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Solicitacao, e.what());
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
    m_novo = true;
    m_chaveEditada = Variant();
    Padroes();
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Solicitacao, e.what());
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
    m_chaveEditada = ChaveAtual();
    m_novo = false;
    AbreCadastro(m_chaveEditada);
    cdsCad.Edit();
    AposAltera();
  } catch (const std::exception& e) {
    // back to the list: an editor left open would show a record that was never read
    Volta();
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::FalhaEditar, e.what());
  }
}

void TfrmCadastroLogic::Valida()
{
  ValidaCampos = 1;
  m_falha = {};
  if (!m_def.TemValidacao) return;
  if (std::optional<TFalhaValidacao> f = Checa()) Falha(*f);
}

void TfrmCadastroLogic::Falha(TFalhaValidacao falha)
{
  m_falha = std::move(falha);
  ValidaCampos = 0;
  // A check that already said why (and let the others run) fails without a second message.
  if (!m_falha.Mensagem.empty()) MostraMensagem(m_falha.Tipo, m_falha.Mensagem, m_falha.Detalhes);
}

std::optional<TFalhaValidacao> TfrmCadastroLogic::ChecaPadrao()
{
  auto falha = [](std::string mensagem, eMSG tipo, const std::string& campo) {
    TFalhaValidacao f;
    f.Mensagem = std::move(mensagem);
    f.Tipo = tipo;
    f.Campo = campo;
    return f;
  };
  for (const std::string& nome : m_def.Obrigatorios)
    if (Vazio(cdsCad.FieldByName(nome))) return falha(msgcadastro::Obrigatorio(Rotulo(nome)), eMSG::INF_OTHER, nome);
  for (const db::TFieldDef& d : cdsCad.FieldDefs()) {
    if (d.Size <= 0 || (d.DataType != db::TFieldType::ftString && d.DataType != db::TFieldType::ftFixedChar)) continue;
    const db::TClientField& f = cdsCad.FieldByName(d.Name);
    if (!f.IsNull() && static_cast<int>(Utf8ToCodePoints(f.AsString()).size()) > d.Size)
      return falha(msgcadastro::Tamanho(Rotulo(d.Name), d.Size), eMSG::MSG_WAR, d.Name);
  }
  for (const TDefinicaoCadastro::TUnico& u : m_def.Unicos) {
    const db::TClientField& f = cdsCad.FieldByName(u.Campo);
    if (Vazio(f) || !ComparaUnico(u.Campo)) continue;
    // The row being altered is left out by the key it was loaded with (a typed key may change).
    std::string sql = "SELECT COUNT(*) AS N FROM \"" + m_def.Tabela + "\" WHERE " + u.Campo + " = :VALOR";
    std::vector<Variant> valores{f.Value()};
    if (!m_chaveEditada.IsNull()) {
      sql += " AND " + m_def.Chave + " <> :CHAVE";
      valores.push_back(m_chaveEditada);
    }
    if (!u.Condicao.empty()) sql += " AND (" + u.Condicao + ")";
    db::ClientDataSet outros;
    Consulta(outros, sql, valores);
    if (outros.FieldByName("N").AsInteger() > 0)
      return falha(msgcadastro::Duplicado(Rotulo(u.Campo), Trim(f.AsString())), eMSG::MSG_WAR, u.Campo);
  }
  return std::nullopt;
}

TFalhaValidacao TfrmCadastroLogic::FalhaDoBanco(const std::exception& e)
{
  TFalhaValidacao f;
  f.Detalhes = e.what();
  f.Tipo = eMSG::ERR_OTHER;
  f.Mensagem = msgcadastro::Solicitacao;
  const std::string campo = CampoDoErro(e.what());
  if (campo.empty() || !cdsCad.FindField(campo)) return f;
  f.Campo = campo;
  const std::string erro = e.what();
  if (erro.find("Problematic key value") != std::string::npos)
    f.Mensagem = msgcadastro::Duplicado(Rotulo(campo), Trim(cdsCad.FieldByName(campo).AsString()));
  else
    f.Mensagem = msgcadastro::Obrigatorio(Rotulo(campo));
  f.Tipo = eMSG::MSG_WAR;
  return f;
}

void TfrmCadastroLogic::Aplica()
{
  cdsCad.Post();
  cdsCad.ApplyUpdates(m_dm.FDConnection1, m_def.Tabela, {m_def.Chave});
  m_dm.FDConnection1AfterCommit();
}

std::string TfrmCadastroLogic::MensagemGravado(bool novo) const
{
  if (!m_def.MensagemGravado.empty()) return m_def.MensagemGravado;
  return novo ? msgcadastro::Inserido : msgcadastro::Alterado;
}

void TfrmCadastroLogic::Grava()
{
  Valida();
  if (ValidaCampos != 1) return;
  const db::TDataSetState estado = cdsCad.Active() ? cdsCad.State() : db::TDataSetState::dsInactive;
  if (estado != db::TDataSetState::dsEdit && estado != db::TDataSetState::dsInsert) return;
  try {
    AntesGrava();
    if (std::optional<TFalhaValidacao> f = ChecaPadrao()) {
      Falha(*f);
      return;
    }
    Aplica();
    fdqCad.Close();
    MostraMensagem(eMSG::INF_OTHER, MensagemGravado(m_novo));
  } catch (const std::exception& e) {
    // What was typed stays: a row the database refused goes back into the edit.
    try {
      if (cdsCad.Active() && cdsCad.State() == db::TDataSetState::dsBrowse && cdsCad.ChangeCount() > 0) cdsCad.Edit();
    } catch (const std::exception&) {
    }
    Falha(FalhaDoBanco(e));
  }
}

void TfrmCadastroLogic::RecusaValor(const std::string& campo, const std::string& texto)
{
  TFalhaValidacao f;
  f.Mensagem = msgcadastro::ValorInvalido(Rotulo(campo), texto);
  f.Tipo = eMSG::MSG_WAR;
  f.Campo = campo;
  Falha(std::move(f));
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
  } catch (const std::exception& e) {
    cdsCad.Close();
    MostraMensagem(eMSG::INF_OTHER, msgcadastro::FalhaExcluir, e.what());
  }
}

void TfrmCadastroLogic::ConfigUser()
{
  if (m_def.DireitosFixos) {
    m_direitos = *m_def.DireitosFixos;
    return;
  }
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
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Erro, e.what());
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
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Erro, e.what());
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

void TfrmCadastroLogic::imCancelaClick()
{
  cdsCad.Cancel();
  Volta();
  AbreTela();
}

void TfrmCadastroLogic::imGravarClick()
{
  Grava();
  if (ValidaCampos != 1) return;
  cdsCad.Cancel();
  cdsCad.Close();
  AbreTela();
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
