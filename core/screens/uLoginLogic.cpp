#include "core/screens/uLoginLogic.h"

#include "core/routines/uValidacoes.h"
#include "core/demo/uHomologacaoLocal.h"

#include "platform/crypto/Digest.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <thread>

namespace {

constexpr int kRodadas = 100000;
constexpr const char* kPrefixo = "PBKDF2-SHA256";

// A failure of the company's identity step: the program ends after the guard's message.
class EIdentidade : public Exception {
public:
  using Exception::Exception;
};

std::string Ascii7(std::string_view texto)
{
  std::string out;
  for (char32_t cp : Utf8ToCodePoints(texto)) out += cp < 128 ? static_cast<char>(cp) : '?';
  return out;
}

std::string HexMaiusculo(std::string_view bytes) { return UpperCase(crypto::ToHex(bytes)); }

void MostraGuarda(TMensagem& msg, const std::string& detalhes)
{
  msg.Mostra(eMSG::ERR_OTHER, "Não foi possível enviar a solicitação teste!", "OPS, ALGO DEU ERRADO!", detalhes);
}

} // namespace

std::string SenhaMD5Antiga(std::string_view senha)
{
  return HexMaiusculo(crypto::MD5(HexMaiusculo(crypto::MD5(Ascii7(senha)))));
}

std::string GeraHashSenha(std::string_view senha)
{
  const std::string salt = crypto::RandomBytes(16);
  return std::string(kPrefixo) + "$" + std::to_string(kRodadas) + "$" + crypto::Base64Encode(salt) + "$" +
         crypto::Base64Encode(crypto::Pbkdf2(senha, salt, kRodadas, 32));
}

TConfereSenha ConfereSenha(std::string_view armazenada, std::string_view senha)
{
  TConfereSenha r;
  if (armazenada.empty()) return r;
  const std::string prefixo = std::string(kPrefixo) + "$";
  if (armazenada.substr(0, prefixo.size()) == prefixo) {
    std::vector<std::string> partes = SplitString(armazenada, '$');
    int rodadas = 0;
    if (partes.size() != 4 || !TryStrToInt(partes[1], rodadas) || rodadas < 1) return r;
    try {
      const std::string salt = crypto::Base64Decode(partes[2]);
      const std::string hash = crypto::Base64Decode(partes[3]);
      r.Confere = crypto::ConstantTimeEquals(crypto::Pbkdf2(senha, salt, rodadas, hash.size() ? hash.size() : 32), hash);
    } catch (const Exception&) {
      r.Confere = false;
    }
    return r;
  }
  r.Confere = crypto::ConstantTimeEquals(armazenada, SenhaMD5Antiga(senha));
  r.Substituir = r.Confere;
  return r;
}

std::chrono::seconds EsperaAposFalhas(int falhas)
{
  if (falhas < 5) return std::chrono::seconds(0);
  return std::chrono::seconds(std::min(60, 5 * (falhas - 4)));
}

TfrmLoginLogic::TfrmLoginLogic(TLoginSetup setup)
    : m_s(std::move(setup)),
      m_dm(m_s.Connection ? *m_s.Connection : throw Exception("TfrmLoginLogic: no connection given")),
      m_msg(m_s.Mensagem ? *m_s.Mensagem : throw Exception("TfrmLoginLogic: no message routine given"))
{
}

TfrmLoginLogic::TListaPerfis TfrmLoginLogic::CarregaBanco() const
{
  TListaPerfis l;
  if (!m_dm.configini || !FileExists(MorvConfigPath())) return l;
  l.Perfis = ListaPerfis(*m_dm.configini);
  TConfigTerminal t = LeConfigTerminal(*m_dm.configini);
  for (size_t i = 0; i < l.Perfis.size(); ++i)
    if (l.Perfis[i].Numero == t.EMPRESALOGADA) l.Selecionado = static_cast<int>(i);
  l.Usuario = t.USER;
  return l;
}

TResultadoLogin TfrmLoginLogic::Entra(int perfil, const std::string& usuario, const std::string& senha)
{
  const std::chrono::seconds espera = EsperaAposFalhas(m_falhas);
  if (espera.count() > 0) {
    if (m_s.Espera) m_s.Espera(espera);
    else std::this_thread::sleep_for(espera);
  }
  try {
    return Caminho(perfil, UpperCase(usuario), UpperCase(senha));
  } catch (const EIdentidade& e) {
    MostraGuarda(m_msg, e.Message());
    return TResultadoLogin::rlEncerra;
  } catch (const std::exception& e) {
    try {
      MostraGuarda(m_msg, e.what());
    } catch (...) {
    }
    return TResultadoLogin::rlFalhou;
  }
}

void TfrmLoginLogic::Falhou(const std::string& usuario, const std::string& motivo)
{
  ++m_falhas;
  m_msg.GravaLog("Falha de log-in", motivo + " (usuário " + usuario + ")",
                 "tentativa " + std::to_string(m_falhas) + " seguida");
}

TResultadoLogin TfrmLoginLogic::Caminho(int perfil, const std::string& usuario, const std::string& senha)
{
  m_dm.TrocaBanco(perfil, usuario);
  if (!ConfereUsuario(usuario, senha)) return TResultadoLogin::rlFalhou;

  if (m_s.CriaDMPSP) m_s.CriaDMPSP();
  TPerfilConfig perfil0 = m_dm.configini ? LePerfil(*m_dm.configini, 0, m_dm.Secret()) : TPerfilConfig{};
  AbreEmpresa(fdqLogin.FieldByName("IDEMPRESA").AsInteger());
  const std::string cnpj = Trim(fdqEmpresa.FieldByName("CNPJ").AsString());
  if ((cnpj.empty() || cnpj == "00000000000000") && !IdentidadeEmpresa(perfil0)) return TResultadoLogin::rlFalhou;
  if (m_s.CriaDMConfig) m_s.CriaDMConfig();
  TResultadoLogin r = BancoServidor(perfil);
  if (r != TResultadoLogin::rlEntrou) return r;
  User = fdqLogin.FieldByName("CODIGO").AsInteger();
  return r;
}

bool TfrmLoginLogic::ConfereUsuario(const std::string& usuario, const std::string& senha)
{
  m_dm.Executa([&] {
    m_dm.AbreConexao();
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT U.* FROM USUARIOS U WHERE U.USUARIO = :PARAM AND U.ATIVO = 1");
    q.ParamByName("PARAM").AsString(usuario);
    fdqLogin.Open(q);
  });
  if (!fdqLogin.IsEmpty()) {
    // The user's interface options; an error here changes nothing.
    try {
      const std::string estilo = Trim(fdqLogin.FieldByName("UI_LAYOUT").AsString());
      if (m_s.AplicaEstilo) m_s.AplicaEstilo(estilo.empty() ? "Glossy" : estilo);
      TParametros& p = m_dm.MorvParametros;
      p.InverteCor = fdqLogin.FieldByName("UI_TROCAPRETOBRANCO").AsInteger() == 1;
      p.InverteCorCinza = fdqLogin.FieldByName("UI_TROCACINZAAMARELO").AsInteger() == 1;
      p.GridBranca = fdqLogin.FieldByName("UI_GRIDBRANCA").AsInteger() == 1;
      p.TamanhoGrid = fdqLogin.FieldByName("UI_GRIDFONTE").AsInteger();
    } catch (const std::exception&) {
    }
  }
  if (fdqLogin.IsEmpty()) {
    Falhou(usuario, "Usuário inexistente!");
    m_msg.Mostra(eMSG::ERR_OTHER, "Usuário inexistente!");
    return false;
  }
  const std::string armazenada = fdqLogin.FieldByName("SENHA").AsString();
  const int codigo = fdqLogin.FieldByName("CODIGO").AsInteger();
  std::string nova;
  if (armazenada.empty()) {
    // A user without a password yet (the administrator of a new database): the password typed now
    // becomes the user's, once confirmed.
    if (senha.empty()) {
      Falhou(usuario, "Senha Errada!");
      m_msg.Mostra(eMSG::ERR_OTHER, "Senha Errada!", {}, "Digite a senha corretamente");
      return false;
    }
    TMsgRespostas r = m_msg.Mostra(eMSG::MSG_INPUT_PASSWORD, "Usuário sem senha definida. Digite a senha novamente para confirmá-la",
                                   "Definir senha");
    if (r.MsgResultado != 1 || UpperCase(r.MsgTexto) != senha) {
      Falhou(usuario, "Senha não confirmada");
      m_msg.Mostra(eMSG::ERR_OTHER, "Senha não confirmada.", {}, "Digite a mesma senha nas duas vezes");
      return false;
    }
    nova = GeraHashSenha(senha);
  } else {
    TConfereSenha c = ConfereSenha(armazenada, senha);
    if (!c.Confere) {
      Falhou(usuario, "Senha Errada!");
      m_msg.Mostra(eMSG::ERR_OTHER, "Senha Errada!", {}, "Digite a senha corretamente");
      return false;
    }
    if (c.Substituir) nova = GeraHashSenha(senha);
  }
  if (!nova.empty()) {
    m_dm.Executa([&] {
      db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
      q.SQL("UPDATE USUARIOS SET SENHA = :SENHA WHERE CODIGO = :CODIGO");
      q.ParamByName("SENHA").AsString(nova);
      q.ParamByName("CODIGO").AsInteger(codigo);
      q.ExecSQL();
      m_dm.Commit();
    });
  }
  m_falhas = 0;
  return true;
}

void TfrmLoginLogic::AbreEmpresa(int idEmpresa)
{
  m_dm.Executa([&] {
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT * FROM EMPRESA E INNER JOIN CIDADE C ON E.CIDADE = C.CODIGO");
    fdqEmpresa.Open(q);
  });
  if (!fdqEmpresa.Locate("CODIGO", {Variant(idEmpresa)}))
    throw Exception(Format("Empresa %d não encontrada.", {Variant(idEmpresa)}));
  m_dm.MorvParametros.EmpresaUF = fdqEmpresa.FieldByName("ESTADO").AsString();
}

namespace {

// Why `texto` is no CPF or CNPJ ("" when it is one): fewer than 12 digits must make a CPF.
std::string ErroIdentidade(const std::string& texto)
{
  const std::string digitos = OnlyNumber(texto);
  if (digitos.size() < 12) return digitos.size() == 11 && ValidaCPF(digitos) ? std::string() : "CPF inválido.";
  return ValidaCNPJ(texto) ? std::string() : "CNPJ inválido.";
}

} // namespace

bool TfrmLoginLogic::IdentidadeEmpresa(const TPerfilConfig& perfil0)
{
  std::string texto = perfil0.CNPJEmpresa;
  bool pergunta = Trim(texto).empty() || Trim(texto) == "00000000000000";
  if (pergunta) m_msg.Mostra(eMSG::INF_OTHER, "É necessário informar o CPF/CNPJ da Empresa que utilizará o Sistema!");
  std::string erro;
  // Until a valid number is confirmed: a wrong one is asked again with what was typed, to be mended.
  for (;;) {
    if (pergunta) {
      TMsgRespostas r = m_msg.Mostra(eMSG::MSG_INPUT_TEXT, erro.empty() ? "Digite o CNPJ/CPF" : erro + " Digite o CNPJ/CPF",
                                     "Informe o CPF/CNPJ", {}, texto);
      if (r.MsgResultado != 1) return false;
      texto = r.MsgTexto;
    }
    pergunta = true;
    erro = ErroIdentidade(texto);
    if (!erro.empty()) continue;
    const std::string digitos = OnlyNumber(texto);
    TMsgRespostas r = m_msg.Mostra(eMSG::MSG_CONF, "Confirma esse CPF/CNPJ : " + FormataCPFCNPJ(digitos) + " ?");
    if (r.MsgResultado != MsgSim) continue;
    try {
      const int codigo = fdqEmpresa.FieldByName("CODIGO").AsInteger();
      m_dm.Executa([&] {
        db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
        q.SQL("UPDATE EMPRESA M SET M.CNPJ = :PARAM1, M.RAZAOSOCIAL = :PARAM2, M.EMAIL = :PARAM3 WHERE M.CODIGO = :PARAM4");
        q.ParamByName("PARAM1").AsString(digitos);
        q.ParamByName("PARAM2").AsString(perfil0.NOMERAZAO);
        q.ParamByName("PARAM3").AsString(perfil0.EMAIL);
        q.ParamByName("PARAM4").AsInteger(codigo);
        q.ExecSQL();
        m_dm.Commit();
      });
      // The demonstration's certificate is made for the CNPJ given; the log-in goes on without it.
      try {
        CertificadoDemonstracaoDaEmpresa(m_dm, codigo, digitos);
      } catch (const std::exception& e) {
        m_dm.Mensagem().GravaLog("Homologação local", "O certificado de demonstração não foi emitido para o CNPJ",
                                 e.what());
      }
      AbreEmpresa(codigo);
    } catch (const std::exception& e) {
      throw EIdentidade(e.what());
    }
    return true;
  }
}

TResultadoLogin TfrmLoginLogic::BancoServidor(int perfil)
{
  if (!m_dm.CarregaBancoServidor(std::to_string(perfil))) return TResultadoLogin::rlEntrou;
  if (m_dm.TestaConexaoServidor()) {
    bool mesmaVersao = false;
    try {
      mesmaVersao = m_dm.ComparaVersaoBancos();
      if (mesmaVersao) {
        m_msg.Mostra(eMSG::MSG_WAIT, "Iniciando sincronização de dados. Esse processo pode ser demorado.");
        m_msg.FechaMensagem();
        if (m_s.Sincroniza) m_s.Sincroniza(perfil);
        else m_msg.GravaLog("Sincronização", "Nenhuma tabela foi copiada do servidor", "sem rotina de sincronização");
        return TResultadoLogin::rlEntrou;
      }
    } catch (const std::exception& e) {
      m_msg.FechaMensagem();
      m_msg.Mostra(eMSG::MSG_ERR, e.what());
      return TResultadoLogin::rlEncerra;
    }
    m_msg.Mostra(eMSG::MSG_WAR, "As versões dos bancos de dados estão diferentes.\r\nNão é possível prosseguir.");
    return TResultadoLogin::rlEncerra;
  }
  m_msg.Mostra(eMSG::MSG_WAR, "Falha ao conectar com o Banco de Dados do Servidor.");
  TMsgRespostas r = m_msg.Mostra(eMSG::MSG_CONF, "Deseja continuar com o banco de dados desatualizado?");
  return r.MsgResultado2 == MsgSim ? TResultadoLogin::rlEntrou : TResultadoLogin::rlFalhou;
}
