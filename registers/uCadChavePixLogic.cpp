#include "registers/uCadChavePixLogic.h"

#include "core/startup/uConnection.h"
#include "core/routines/uFuncoes.h"
#include "core/payments/uRotinasPIX.h"

#include "platform/db/Transaction.h"
#include "platform/rtl/SysUtils.h"

namespace {

TDefinicaoCadastro DefinicaoChavePix()
{
  TDefinicaoCadastro d;
  d.Tabela = "BANCO_PIX";
  d.Chave = "ID";
  d.SqlPesquisa = "SELECT B.ID, B.CHAVEPIX, B.BANCONOME, B.TIPOPSP, B.TIPOCHAVE, B.NOMERECEBEDOR, B.ATIVO "
                  "FROM BANCO_PIX B WHERE B.IDEMPRESA = :EMPRESA AND B.ATIVO = :ATIVO AND "
                  "(UPPER(B.CHAVEPIX) STARTING :TEXTO OR UPPER(B.BANCONOME) STARTING :TEXTO) ORDER BY B.ID";
  d.SqlCadastro = "SELECT * FROM BANCO_PIX B WHERE B.ID = :ID";
  d.SqlDetalhe = "SELECT * FROM BANCO_PIX B WHERE B.ID = :ID";
  d.NomeDataSet = "BANCO_PIX";
  d.RelatorioLista = "chaves_pix";
  d.RelatorioDetalhe = "detalhe_chaves_pix";
  d.TemAtivo = true;
  d.TemValidacao = true;
  // Every user who reaches the PIX menu may keep the company's accounts.
  d.DireitosFixos = TDireitosCadastro{true, true, true, true, true, true};
  d.Obrigatorios = {"CHAVEPIX", "NOMERECEBEDOR", "CIDADERECEBEDOR", "UFRECEBEDOR"};
  return d;
}

const char* TabelaPSP(int tipo)
{
  switch (tipo) {
  case 1: return "PSP_SICREDI";
  case 7: return "PSP_PAGSEGURO";
  case 13: return "PSP_MERCADOPAGO";
  default: return nullptr;
  }
}

std::string Texto(db::ClientDataSet& d, const char* campo)
{
  const auto& f = d.FieldByName(campo);
  return f.IsNull() ? std::string() : f.AsString();
}

} // namespace

const std::vector<std::string>& ListaPSPPix()
{
  static const std::vector<std::string> lista = {
      "<< SELECIONE O PSP >>", "Sicredi", "Bradesco", "Banco do Brasil", "Sicoob",      "Itaú",   "Santander",
      "PagSeguro",             "PixPDV",  "GerenciaNet", "Shipay",       "Banco Inter", "Cielo", "Mercado Pago"};
  return lista;
}

const std::vector<std::string>& ListaTiposChavePix()
{
  static const std::vector<std::string> lista = {"Inválida", "E-mail", "CPF", "CNPJ", "Celular", "Aleatória"};
  return lista;
}

TfrmCadChavePixLogic::TfrmCadChavePixLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio,
                                           int usuario, int empresa, TREVuCEP* cep, crypto::TSecretStore& segredos)
    : TfrmCadastroLogic(dm, mensagem, relatorio, usuario, empresa, DefinicaoChavePix()), m_cep(cep), m_segredos(segredos)
{
  DefineRotulo("CHAVEPIX", "CHAVE PIX");
  DefineRotulo("NOMERECEBEDOR", "NOME DO RECEBEDOR");
  DefineRotulo("CIDADERECEBEDOR", "CIDADE");
  DefineRotulo("UFRECEBEDOR", "UF");
}

void TfrmCadChavePixLogic::ParametrosPesquisa(db::Query& q, const std::string& texto)
{
  q.ParamByName("EMPRESA").AsInteger(m_empresa);
  q.ParamByName("TEXTO").AsString(AnsiUpperCase(texto));
}

int TfrmCadChavePixLogic::Tipo()
{
  if (!cdsCad.Active()) return 0;
  const auto& f = cdsCad.FieldByName("TIPOPSP");
  return f.IsNull() ? 0 : f.AsInteger();
}

bool TfrmCadChavePixLogic::PedeCertificado() { return Tipo() == 1 || Tipo() == 7; }
bool TfrmCadChavePixLogic::PedeToken() { return Tipo() == 13; }

void TfrmCadChavePixLogic::AntesNovo()
{
  cbBanco.clear();
  CodigosBanco.clear();
  db::ClientDataSet bancos;
  Consulta(bancos, "SELECT CODIGO, DESCRICAO FROM BANCO WHERE EMPRESA = :EMPRESA ORDER BY CODIGO", {Variant(m_empresa)});
  for (bancos.First(); !bancos.Eof(); bancos.Next()) {
    CodigosBanco.push_back(bancos.FieldByName("CODIGO").AsInteger());
    cbBanco.push_back(std::to_string(CodigosBanco.back()) + " - " + Texto(bancos, "DESCRICAO"));
  }
  Credenciais = {};
}

void TfrmCadChavePixLogic::Padroes()
{
  cdsCad.FieldByName("IDEMPRESA").AsInteger(m_empresa);
  cdsCad.FieldByName("ATIVO").AsInteger(1);
  cdsCad.FieldByName("TIPOPSP").AsInteger(0);
  cdsCad.FieldByName("TIPOCHAVE").AsInteger(0);
  cdsCad.FieldByName("DURACAOPIX").AsString("5");
}

void TfrmCadChavePixLogic::AposAltera()
{
  AntesNovo();
  const char* tabela = TabelaPSP(Tipo());
  if (!tabela) return;
  db::ClientDataSet psp;
  Consulta(psp, std::string("SELECT * FROM ") + tabela + " WHERE IDBANCO_PIX = :ID",
           {cdsCad.FieldByName("ID").Value()});
  if (psp.IsEmpty()) return;
  // The secrets are opened for the screen; they go back encrypted at the next store.
  if (Tipo() == 13) {
    Credenciais.AccessToken = m_segredos.Decrypt(Texto(psp, "ACCESSTOKEN"));
    return;
  }
  Credenciais.ClientID = Texto(psp, "CLIENT_ID");
  Credenciais.ClientSecret = m_segredos.Decrypt(Texto(psp, "CLIENT_SECRET"));
  Credenciais.ArqChavePrivada = Texto(psp, "ARQ_CHAVE_PRIVADA");
  Credenciais.ArqCertificado = Texto(psp, Tipo() == 1 ? "ARQ_CERTIFICADO_SICREDI" : "ARQ_CERTIFICADO_PEM");
}

int TfrmCadChavePixLogic::dbeChavePixChange(const std::string& chave)
{
  const int tipo = TipoChavePix(chave);
  if (cdsCad.Active() && (cdsCad.State() == db::TDataSetState::dsEdit || cdsCad.State() == db::TDataSetState::dsInsert))
    cdsCad.FieldByName("TIPOCHAVE").AsInteger(tipo);
  return tipo;
}

void TfrmCadChavePixLogic::cbPSPChange(int indice)
{
  if (indice < 0 || indice >= static_cast<int>(ListaPSPPix().size())) return;
  cdsCad.FieldByName("TIPOPSP").AsInteger(indice);
}

void TfrmCadChavePixLogic::cbBancoChange(int indice)
{
  if (indice < 0 || indice >= static_cast<int>(CodigosBanco.size())) {
    cdsCad.FieldByName("IDBANCO").SetValue(Variant());
    cdsCad.FieldByName("BANCONOME").AsString("");
    return;
  }
  cdsCad.FieldByName("IDBANCO").AsInteger(CodigosBanco[static_cast<size_t>(indice)]);
  const std::string& texto = cbBanco[static_cast<size_t>(indice)];
  cdsCad.FieldByName("BANCONOME").AsString(texto.substr(texto.find(" - ") + 3));
}

int TfrmCadChavePixLogic::cbBancoIndex()
{
  if (!cdsCad.Active() || cdsCad.FieldByName("IDBANCO").IsNull()) return -1;
  const int codigo = cdsCad.FieldByName("IDBANCO").AsInteger();
  for (size_t i = 0; i < CodigosBanco.size(); ++i)
    if (CodigosBanco[i] == codigo) return static_cast<int>(i);
  return -1;
}

void TfrmCadChavePixLogic::btnCEPClick()
{
  if (!m_cep || !cdsCad.Active()) return;
  try {
    m_cep->BuscarPorCEP(Texto(cdsCad, "CEPRECEBEDOR"));
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::ERR_OTHER, e.what());
    return;
  }
  if (m_cep->Enderecos().Count() == 0) return;
  const TREVuCEPEndereco& e = m_cep->Enderecos().Objects(0);
  cdsCad.FieldByName("CIDADERECEBEDOR").AsString(AnsiUpperCase(Trim(e.Municipio)));
  cdsCad.FieldByName("UFRECEBEDOR").AsString(AnsiUpperCase(Trim(e.UF)));
}

std::optional<TFalhaValidacao> TfrmCadChavePixLogic::Checa()
{
  const std::string chave = Texto(cdsCad, "CHAVEPIX");
  if (!Trim(chave).empty() && TipoChavePix(chave) == 0)
    return TFalhaValidacao{"A chave PIX \"" + Trim(chave) + "\" é inválida: informe um e-mail, CPF, CNPJ, celular (+55) ou chave aleatória.",
                           eMSG::INF_OTHER, "", "", "CHAVEPIX", ""};
  if (StrToIntDef(Trim(Texto(cdsCad, "DURACAOPIX")), 0) <= 0)
    return TFalhaValidacao{"A duração do PIX deve ser de pelo menos 1 minuto!", eMSG::INF_OTHER, "", "", "DURACAOPIX", ""};
  return std::nullopt;
}

void TfrmCadChavePixLogic::Aplica()
{
  cdsCad.FieldByName("TIPOCHAVE").AsInteger(TipoChavePix(Texto(cdsCad, "CHAVEPIX")));
  const bool nova = cdsCad.FieldByName("ID").IsNull();
  db::TTransactionScope t(m_dm.FDConnection1);
  if (nova) {
    db::Query gen(m_dm.FDConnection1, &t.GetTransaction());
    gen.SQL("SELECT GEN_ID(GEN_BANCO_PIX_ID, 1) FROM RDB$DATABASE");
    gen.Open();
    cdsCad.FieldByName("ID").AsInteger(gen.Fields(0).AsInteger());
  }
  try {
    cdsCad.Post();
    const int id = cdsCad.FieldByName("ID").AsInteger();
    cdsCad.ApplyUpdates(t.GetTransaction(), "BANCO_PIX", {"ID"});
    db::Query q(m_dm.FDConnection1, &t.GetTransaction());
    // One provider's credentials per account: those of another provider chosen before go.
    for (const char* tabela : {"PSP_SICREDI", "PSP_PAGSEGURO", "PSP_MERCADOPAGO"}) {
      q.SQL(std::string("DELETE FROM ") + tabela + " WHERE IDBANCO_PIX = :ID");
      q.ParamByName("ID").AsInteger(id);
      q.ExecSQL();
    }
    const int tipo = Tipo();
    if (tipo == 13) {
      q.SQL("INSERT INTO PSP_MERCADOPAGO (IDBANCO_PIX, ACCESSTOKEN) VALUES (:ID, :TOKEN)");
      q.ParamByName("ID").AsInteger(id);
      q.ParamByName("TOKEN").AsString(m_segredos.Encrypt(Trim(Credenciais.AccessToken)));
      q.ExecSQL();
    } else if (tipo == 1 || tipo == 7) {
      q.SQL(std::string("INSERT INTO ") + TabelaPSP(tipo) + " (IDBANCO_PIX, CLIENT_ID, CLIENT_SECRET, ARQ_CHAVE_PRIVADA, " +
            (tipo == 1 ? "ARQ_CERTIFICADO_SICREDI" : "ARQ_CERTIFICADO_PEM") + ") VALUES (:ID, :CLI, :SEG, :CHAVE, :CERT)");
      q.ParamByName("ID").AsInteger(id);
      q.ParamByName("CLI").AsString(Trim(Credenciais.ClientID));
      q.ParamByName("SEG").AsString(m_segredos.Encrypt(Trim(Credenciais.ClientSecret)));
      q.ParamByName("CHAVE").AsString(Trim(Credenciais.ArqChavePrivada));
      q.ParamByName("CERT").AsString(Trim(Credenciais.ArqCertificado));
      q.ExecSQL();
    }
    t.Commit();
    cdsCad.MergeChangeLog();
  } catch (...) {
    if (nova && cdsCad.Active()) {
      try {
        if (cdsCad.State() == db::TDataSetState::dsBrowse) cdsCad.Edit();
        cdsCad.FieldByName("ID").SetValue(Variant());
      } catch (const std::exception&) {
      }
    }
    throw;
  }
  m_dm.FDConnection1AfterCommit();
}
