#include "fiscal/edocs/uCadObservacoesLogic.h"

#include "fiscal/edocs/uChecasCadastro.h"

#include "core/startup/uConnection.h"

#include "platform/db/Query.h"
#include "platform/rtl/SysUtils.h"

namespace {

TDefinicaoCadastro DefinicaoObservacoes()
{
  TDefinicaoCadastro d;
  d.Tabela = "OBSERVACOES";
  d.Chave = "ID";
  d.SqlPesquisa = "SELECT * FROM OBSERVACOES WHERE OBSERVACAO LIKE :PARAM ORDER BY ID";
  d.SqlCadastro = "SELECT * FROM OBSERVACOES WHERE ID = :PARAM";
  d.NomeDataSet = "OBSERVACOES";
  d.TemValidacao = true;
  d.MensagemGravado = kObservacaoSalva;
  TDireitosCadastro direitos;
  direitos.Incluir = direitos.Alterar = true;
  d.DireitosFixos = direitos;
  return d;
}

} // namespace

const std::vector<TFlagObservacao>& FlagsObservacao()
{
  static const std::vector<TFlagObservacao> flags{{"SAIDANF", "Nota Fiscal de Saída"},
                                                  {"ENTRADAPROPRIA", "Nota Fiscal de Entrada própria"},
                                                  {"DEVOLUCAOSAIDA", "Devolução de Saída"},
                                                  {"DEVOLUCAOENTRADA", "Devolução de Entrada"},
                                                  {"PDV", "PDV e PDV novo (Beta)"},
                                                  {"DAVORCAMENTO", "DAV - Orçamento"},
                                                  {"DAVOS", "DAV - Ordem de Serviço"},
                                                  {"DAVPEDIDO", "DAV - Pedido"},
                                                  {"DAVPREVENDA", "DAV - Pré-Venda"},
                                                  {"DELIVERY", "Delivery"},
                                                  {"AUTOMATICO", "Observação automática"}};
  return flags;
}

std::string RetornaObservacoesAutomaticas(db::Connection& connection, db::Transaction* transaction,
                                          const std::string& flag)
{
  // The flag names a column: only the document kinds of the table are taken.
  const TFlagObservacao* coluna = nullptr;
  for (const TFlagObservacao& f : FlagsObservacao())
    if (flag == f.Campo && flag != "AUTOMATICO") coluna = &f;
  if (!coluna) throw EConvertError("\"" + flag + "\" não é um tipo de documento das observações");
  db::Query q(connection, transaction);
  q.SQL(std::string("SELECT OBSERVACAO FROM OBSERVACOES WHERE ") + coluna->Campo +
        " = 1 AND AUTOMATICO = 1 ORDER BY ID");
  q.Open();
  std::string texto;
  for (; !q.Eof(); q.Next()) {
    const std::string obs = Trim(q.FieldByName("OBSERVACAO").AsString());
    if (obs.empty()) continue;
    texto += (texto.empty() ? "" : ". ") + obs;
  }
  return texto;
}

std::string MaiusculasObservacao(const std::string& texto)
{
  std::string out = texto;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

TfrmCadObservacoesLogic::TfrmCadObservacoesLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio,
                                                 int usuario, int empresa)
    : TfrmCadastroLogic(dm, mensagem, relatorio, usuario, empresa, DefinicaoObservacoes())
{
}

void TfrmCadObservacoesLogic::ParametrosPesquisa(db::Query& q, const std::string& texto)
{
  q.ParamByName("PARAM").AsString("%" + texto + "%");
}

void TfrmCadObservacoesLogic::Padroes()
{
  cdsCad.FieldByName("OBSERVACAO").AsString("");
  for (const TFlagObservacao& f : FlagsObservacao()) cdsCad.FieldByName(f.Campo).AsInteger(0);
}

std::optional<TFalhaValidacao> TfrmCadObservacoesLogic::Checa()
{
  if (!edocs::CampoVazio(cdsCad, "OBSERVACAO")) return std::nullopt;
  return edocs::FalhaNoCampo(msgcadastro::Obrigatorio("Observação"), "mmObservacao");
}
