#include "core/documents/uIdentificaConsumidor.h"

#include "core/persistence/M_Pessoas.h"
#include "core/routines/uFuncoes.h"
#include "core/screens/uMensagemLogic.h"
#include "core/routines/uValidacoes.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <array>

namespace {

const char* const kCaption = "Identifica Consumidor";
const char* const kSemDocumento = "00000000000";
const char* const kSemFone = "0000000000";
const char* const kNomePadrao = "CLIENTE IDENTIFICADO";
const char* const kNomeDiversos = "CLIENTE DIVERSOS";

// The settings of one screen: the four optional questions, the phone, the e-mail and the blocking.
struct TAjustesTela {
  const char* Nome;
  const char* Endereco;
  const char* Numero;
  const char* Bairro;
  const char* Telefone;
  const char* Email;
  const char* Bloqueado;
};

const std::array<TAjustesTela, 5> kTelas = {{
    {"COM_OBRIGAINF_NOME", "COM_OBRIGAINF_ENDERECO", "COM_OBRIGAINF_NUMERO", "COM_OBRIGAINF_BAIRRO",
     "COM_OBRIGAINF_TELEFONE", "COM_OBRIGANFEMAIL", "COM_IDENTIFICADOBLOQUEADO"},
    {"NFE_OBRIGAINF_NOME", "NFE_OBRIGAINF_ENDERECO", "NFE_OBRIGAINF_NUMERO", "NFE_OBRIGAINF_BAIRRO",
     "NFE_OBRIGAINF_TELEFONE", "NF_OBRIGANFEMAIL", "NF_IDENTIFICADOBLOQUEADO"},
    {"DAV_OBRIGAINF_NOME", "DAV_OBRIGAINF_ENDERECO", "DAV_OBRIGAINF_NUMERO", "DAV_OBRIGAINF_BAIRRO",
     "DAV_OBRIGAINF_TELEFONE", "DAV_OBRIGANFEMAIL", "DAV_IDENTIFICADOBLOQUEADO"},
    {"PDV_OBRIGAINF_NOME", "PDV_OBRIGAINF_ENDERECO", "PDV_OBRIGAINF_NUMERO", "PDV_OBRIGAINF_BAIRRO",
     "PDV_OBRIGAINF_TELEFONE", "PDV_OBRIGANFEMAIL", "PDV_IDENTIFICADOBLOQUEADO"},
    {"BUSCA_OBRIGAINF_NOME", "BUSCA_OBRIGAINF_ENDERECO", "BUSCA_OBRIGAINF_NUMERO", "BUSCA_OBRIGAINF_BAIRRO",
     "BUSCA_OBRIGAINF_TELEFONE", "BUSCA_OBRIGANFEMAIL", "BUSCA_IDENTIFICADOBLOQUEADO"},
}};

// A document of 11 digits is a CPF and one of 14 a CNPJ: checking a 14-digit text as a CPF would
// look at its first 11 digits only and could pass an invalid CNPJ.
bool DocumentoValido(const std::string& digitos)
{
  return (digitos.size() == 11 && ValidaCPF(digitos)) || (digitos.size() == 14 && ValidaCNPJ(digitos));
}

} // namespace

int InsereConsumidorIdentificado(TFDConnectionMorv& conexao, const TPadroesEmpresa& padroes,
                                 const TIDENTIFICAPESSOA& registro)
{
  try {
    Variant cidade, cep;
    {
      db::Query q(conexao.FDConnection());
      q.SQL("SELECT P.CIDADE, P.CEP FROM PESSOAS P WHERE P.CODIGO = 0 AND "
            "EXISTS (SELECT 1 FROM EMPRESA E WHERE E.CODIGO = :EMPRESA)");
      q.ParamByName("EMPRESA").AsInteger(padroes.Empresa);
      q.Open();
      if (!q.Eof()) {
        cidade = q.FieldByName("CIDADE").AsVariant();
        cep = q.FieldByName("CEP").AsVariant();
      }
      q.Close();
    }
    conexao.StartTransaction();
    MPESSOAS p(&conexao, padroes);
    p.NOME.SetValue(registro.NOME);
    p.APELIDO.SetValue(registro.NOME);
    p.ENDERECO.SetValue(registro.ENDERECO);
    p.NUMERORUA.SetValue(registro.NUMERORUA);
    p.BAIRRO.SetValue(registro.BAIRRO);
    if (cidade.IsNull())
      p.CIDADE.SetisNull(true);
    else
      p.CIDADE.SetasVariant(cidade);
    if (cep.IsNull())
      p.CEP.SetisNull(true);
    else
      p.CEP.SetasVariant(cep);
    p.PESSOAFISICAJURIDICA.SetValue(SomenteNumeros(registro.CPFCNPJ).size() > 11 ? "J" : "F");
    p.CPFCNPJ.SetValue(registro.CPFCNPJ);
    p.RGIE.SetValue(registro.RGIE);
    p.FONE01.SetValue(registro.FONE);
    p.EMAIL.SetValue(registro.EMAIL);
    p.ESTADOCIVIL.SetValue("S");
    p.SEXO.SetValue("O");
    p.BLOQUEARVENDA.SetValue(registro.BLOQUEADO);
    p.CONTRIBUINTEICMS.SetValue(registro.CONTRIBUINTEICMS);
    p.CONSUMIDORFINAL.SetValue(registro.CONSUMIDORFINAL);
    p.CONTRIBUINTEIPI.SetValue(0);
    p.FUNCIONARIO.SetValue(0);
    p.FORNECEDOR.SetValue(0);
    p.CLIENTE.SetValue(1);
    p.ATIVO.SetValue(1);
    p.CPFNOTA.SetValue(1);
    p.PAGACOMISSAO.SetValue(1);
    p.MOSTRAIMPOSTOIBPT.SetValue(1);
    p.DIASAPOSVENCIDO.SetValue(ConfigInteiro(padroes.Config, "FIN_DIASBLOQUEIO"));
    p.DATAHORA_ATUALIZACAO.SetValue(Now());
    p.IDFIDELIDADE.SetValue(registro.IDFIDELIDADE > 0 ? registro.IDFIDELIDADE : 0);
    p.USAFIDELIDADE.SetValue(registro.IDFIDELIDADE > 0 ? 1 : 0);
    p.CODIGO.SetisNull(true);
    p.Insert(0);
    conexao.Commit();
    return p.CODIGO.Value();
  } catch (const std::exception& e) {
    try {
      if (conexao.FDTransaction().Active())
        conexao.Rollback();
    } catch (...) {
    }
    throw Exception(std::string("Erro ao inserir dados na tabela PESSOAS.") + "\r\n" + e.what());
  }
}

TIdentificaConsumidor::TIdentificaConsumidor(TFDConnectionMorv& conexao, TMensagem& mensagem, TPadroesEmpresa padroes,
                                             std::function<void(int, int)> replica)
    : m_conexao(conexao), m_mensagem(mensagem), m_padroes(padroes), m_replica(std::move(replica))
{
}

int TIdentificaConsumidor::Ajuste(const std::string& coluna) const
{
  return ConfigInteiro(m_padroes.Config, coluna);
}

std::string TIdentificaConsumidor::Pergunta(const std::string& texto)
{
  return m_mensagem.Mostra(eMSG::MSG_INPUT_TEXT, texto, kCaption, {}, {}, 0, "999").MsgTexto;
}

bool TIdentificaConsumidor::Confirma(const std::string& texto, const std::string& titulo, bool focoSim)
{
  return m_mensagem.Mostra(eMSG::CONF_OTHER, texto, titulo, {}, {}, 0, "999", focoSim).MsgResultado2 == MsgSim;
}

void TIdentificaConsumidor::Avisa(eMSG tipo, const std::string& texto)
{
  m_mensagem.Mostra(tipo, texto, {}, {}, {}, 0, "999");
}

bool TIdentificaConsumidor::Busca(const std::string& condicao, const std::string& valor, TPessoaEncontrada& achada)
{
  db::Query q(m_conexao.FDConnection());
  q.SQL("SELECT FIRST 1 P.CODIGO, P.NOME, P.ENDERECO, P.NUMERORUA, P.BAIRRO FROM PESSOAS P WHERE " + condicao +
        " ORDER BY P.CODIGO");
  q.ParamByName("VALOR").AsString(valor);
  q.Open();
  const bool encontrou = !q.Eof();
  if (encontrou) {
    achada.Codigo = q.FieldByName("CODIGO").AsInteger();
    achada.Nome = q.FieldByName("NOME").AsString();
    achada.Endereco = q.FieldByName("ENDERECO").AsString();
    achada.Numero = q.FieldByName("NUMERORUA").AsString();
    achada.Bairro = q.FieldByName("BAIRRO").AsString();
  }
  q.Close();
  return encontrou;
}

void TIdentificaConsumidor::IdentificaConsumidorVenda(bool delivery, int tela, TIDENTIFICAPESSOA& r)
{
  r = TIDENTIFICAPESSOA{};
  const bool usaFidelidade = Ajuste("FID_USAFIDELIDADE") == 1;
  const TAjustesTela* ajustes = tela >= 0 && tela < static_cast<int>(kTelas.size()) ? &kTelas[tela] : nullptr;
  auto marcado = [&](const char* coluna) { return ajustes != nullptr && Ajuste(coluna) == 1; };
  const bool pedeNome = marcado(ajustes ? ajustes->Nome : nullptr);
  const bool pedeEndereco = marcado(ajustes ? ajustes->Endereco : nullptr);
  const bool pedeNumero = marcado(ajustes ? ajustes->Numero : nullptr);
  const bool pedeBairro = marcado(ajustes ? ajustes->Bairro : nullptr);
  const bool pedeTelefone = marcado(ajustes ? ajustes->Telefone : nullptr);
  const bool pedeEmail = marcado(ajustes ? ajustes->Email : nullptr);
  const int bloqueado = ajustes ? Ajuste(ajustes->Bloqueado) : r.BLOQUEADO;
  bool digitou = false;

  // The phone.
  if (pedeTelefone || (delivery && Ajuste("DLV_TELEFONEOBRIGATORIO") == 1)) {
    r.FONE = SomenteNumeros(Pergunta("Se necessário, informe o telefone"));
    if (r.FONE.size() < 8 && delivery) {
      Avisa(eMSG::ERR_OTHER, "Para Delivery o telefone é obrigatírio");
      r.IDPESSOA = 0;
      return;
    }
    if (!r.FONE.empty()) {
      TPessoaEncontrada p;
      if (Busca("P.FONE01 = :VALOR", r.FONE, p)) {
        const std::string texto = "Foi encontrada uma passoa com este TELEFONE. \r\nNOME: " + p.Nome +
                                  "\r\nENDEREÇO: " + p.Endereco + "\r\nNUMERO: " + p.Numero + "\r\nBAIRRO: " + p.Bairro +
                                  "\r\nDeseja selecionar este cliente? ";
        if (Confirma(texto, {})) {
          r.IDPESSOA = p.Codigo;
          r.NOME = p.Nome;
          return;
        }
      }
      digitou = true;
    }
  }

  // The document.
  r.CPFCNPJ = Pergunta("Informe o Documento (CPF/CNPJ)");
  if (!r.CPFCNPJ.empty())
    digitou = true;
  else
    r.CPFCNPJ = kSemDocumento;
  if (SomenteNumeros(r.CPFCNPJ) != kSemDocumento) {
    if (!DocumentoValido(SomenteNumeros(r.CPFCNPJ))) {
      Avisa(eMSG::INF_OTHER, "CPF/CNPJ inválido!");
      throw EAbort();
    }
    TPessoaEncontrada p;
    if (Busca("P.ATIVO = 1 AND P.CPFCNPJ = :VALOR", r.CPFCNPJ, p)) {
      Avisa(eMSG::INF_OTHER, "Atenção. Cliente já cadastrado em nosso Sistema.");
      r.IDPESSOA = p.Codigo;
      r.NOME = p.Nome;
      return;
    }
  }

  // The state registration of a company.
  if (SomenteNumeros(Trim(r.CPFCNPJ)).size() == 14) {
    r.RGIE = SomenteNumeros(Pergunta("Informe a Inscrição Estadual."));
    r.PESSOAFJ = "J";
    if (!Trim(r.RGIE).empty()) {
      r.CONTRIBUINTEICMS = 1;
      digitou = true;
    } else {
      r.CONTRIBUINTEICMS = 0;
    }
  } else {
    r.PESSOAFJ = "F";
  }

  // What the company asks besides.
  auto opcional = [&](bool pede, const char* texto, std::string& destino) {
    if (!pede)
      return;
    destino = Pergunta(texto);
    if (!destino.empty())
      digitou = true;
  };
  opcional(pedeNome, "Informe o Nome do Consumidor", r.NOME);
  opcional(pedeEndereco, "Se necessário, informe o Endereço do Consumidor", r.ENDERECO);
  opcional(pedeNumero, "Se necessário, informe o numero da residência", r.NUMERORUA);
  opcional(pedeBairro, "Se necessário, informe o bairro da residência", r.BAIRRO);
  opcional(pedeEmail, "Se necessário, informe o E-mail", r.EMAIL);

  if (r.ENDERECO.empty()) r.ENDERECO = "RUA";
  if (r.BAIRRO.empty()) r.BAIRRO = "CENTRO";
  if (r.NUMERORUA.empty()) r.NUMERORUA = "SN";
  if (r.NOME.empty()) r.NOME = kNomePadrao;
  if (r.FONE.empty()) r.FONE = kSemFone;

  if (digitou && r.NOME == kNomePadrao && SomenteNumeros(r.CPFCNPJ) == kSemDocumento &&
      SomenteNumeros(r.FONE) == kSemFone) {
    r.IDPESSOA = 0;
    r.NOME = kNomeDiversos;
    Avisa(eMSG::MSG_WAR, "Ao menos NOME, CPF OU FONE deve ser preenchido");
    throw EAbort();
  }

  try {
    r.CPFCNPJ = SomenteNumeros(AnsiUpperCase(r.CPFCNPJ));
    r.NOME = AnsiUpperCase(r.NOME);
    r.ENDERECO = AnsiUpperCase(r.ENDERECO);
    r.NUMERORUA = AnsiUpperCase(r.NUMERORUA);
    r.BAIRRO = AnsiUpperCase(r.BAIRRO);
    r.FONE = SomenteNumeros(AnsiUpperCase(r.FONE));
    r.EMAIL = AnsiLowerCase(r.EMAIL);
    r.BLOQUEADO = bloqueado;

    if (!digitou) {
      Avisa(eMSG::MSG_WAR, "você não informou dado nenhum para a identificação do cliente!");
      r.IDPESSOA = 0;
      r.NOME = kNomeDiversos;
    } else {
      TPessoaEncontrada p;
      bool achou = false;
      if (r.FONE != kSemFone)
        achou = Busca("P.ATIVO = 1 AND P.FONE01 = :VALOR", r.FONE, p);
      if (!achou && r.CPFCNPJ != kSemDocumento)
        achou = Busca("P.ATIVO = 1 AND P.CPFCNPJ = :VALOR", r.CPFCNPJ, p);
      if (achou) {
        r.IDPESSOA = p.Codigo;
        if (!(pedeNome && r.NOME != kNomePadrao))
          r.NOME = p.Nome;
        // Only the columns written here reach the row: the model starts every other column null.
        m_conexao.StartTransaction();
        try {
          MPESSOAS atual(&m_conexao);
          atual.CODIGO.SetValue(r.IDPESSOA);
          atual.NOME.SetValue(r.NOME);
          atual.APELIDO.SetValue(r.NOME);
          atual.ENDERECO.SetValue(r.ENDERECO);
          atual.NUMERORUA.SetValue(r.NUMERORUA);
          atual.BAIRRO.SetValue(r.BAIRRO);
          atual.FONE01.SetValue(r.FONE);
          atual.EMAIL.SetValue(r.EMAIL);
          atual.Update(0);
          m_conexao.Commit();
          r.NOME = atual.NOME.Value();
        } catch (...) {
          if (m_conexao.FDTransaction().Active())
            m_conexao.Rollback();
          throw;
        }
      } else {
        TPessoaEncontrada mesmoNome;
        if (Ajuste("G_PERMITEMESMONOME") == 0 && Busca("P.ATIVO = 1 AND P.NOME = :VALOR", r.NOME, mesmoNome)) {
          Avisa(eMSG::MSG_WAR, "O NOME : " + mesmoNome.Nome +
                                   " já está cadastrado no sistema, e sua configuração não permite nomes iguais!");
          r.IDPESSOA = 0;
          return;
        }
        if (usaFidelidade)
          r.IDFIDELIDADE = Confirma("Cliente participante do programa de fidelidade?", kCaption, true)
                               ? Ajuste("FID_FIDELIDADEPADRAO")
                               : 0;
        // The code comes back from the insert itself: reading back "the newest row like this one"
        // could take another counter's consumer stored at the same moment.
        r.IDPESSOA = InsereConsumidorIdentificado(m_conexao, m_padroes, r);
        TPessoaEncontrada nova;
        if (Busca("P.CODIGO = :VALOR", std::to_string(r.IDPESSOA), nova))
          r.NOME = nova.Nome; // as stored, cut to the column's width
      }
    }
    if (r.IDPESSOA > 0 && m_replica)
      m_replica(r.IDPESSOA, 0);
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    Avisa(eMSG::MSG_ERR, e.Message());
  }
}
