#pragma once
// Putting a consumer on a sale without opening the people register: a short chain of questions
// (phone, CPF/CNPJ, state registration and, as the company asks, name, street, number, district and
// e-mail) finds the consumer in PESSOAS by phone or document, updates the row found with what was
// typed, or stores a new consumer row.

#include "core/persistence/uFDConnectionMorv.h"
#include "core/screens/uMensagemSeam.h"
#include "core/documents/uPadroesEmpresa.h"

#include <functional>
#include <string>

class TMensagem;

// The result of an identification; the caller owns it. IDPESSOA greater than 0 means success.
struct TIDENTIFICAPESSOA {
  int IDPESSOA = 0;
  std::string NOME;
  std::string FONE;     // digits only
  std::string CPFCNPJ;  // digits only at the end of the chain
  std::string RGIE;     // digits only
  std::string PESSOAFJ; // "F" or "J"
  std::string ENDERECO;
  std::string NUMERORUA;
  std::string BAIRRO;
  int CONTRIBUINTEICMS = 0;
  int CONSUMIDORFINAL = 1;
  std::string EMAIL;    // lower case
  int BLOQUEADO = 1;    // BLOQUEARVENDA of a new person
  int IDFIDELIDADE = 0; // loyalty programme of a new person, 0 for none
};

// The screen that asks, which picks the company's settings for the questions.
enum class TTelaIdentificacao { Comanda = 0, NotaFiscal = 1, DAV = 2, PDV = 3, Busca = 4 };

// Stores a new PESSOAS row from `registro` through the person row model, on `conexao` in a
// transaction of its own (the connection object's transaction must not be active), and returns the
// code the base gave it. CIDADE and CEP come from the person with code 0 when the company
// `padroes.Empresa` exists in EMPRESA. Throws Exception "Erro ao inserir dados na tabela PESSOAS."
// + CR LF + the cause after rolling back.
int InsereConsumidorIdentificado(TFDConnectionMorv& conexao, const TPadroesEmpresa& padroes,
                                 const TIDENTIFICAPESSOA& registro);

class TIdentificaConsumidor {
public:
  // Asks through `mensagem` and works on `conexao` (look-ups commit by themselves; an update or an
  // insert runs in a transaction of its own on it, never in the screens' shared one); `padroes` gives
  // the company's settings (CONFIG joined with EMPRESA) and company. `replica`, when given, is called
  // with the person's code and 0 after an identification that stored or updated a person, to copy
  // it to the synchronised bases. All must outlive the object.
  TIdentificaConsumidor(TFDConnectionMorv& conexao, TMensagem& mensagem, TPadroesEmpresa padroes,
                        std::function<void(int pessoa, int produto)> replica = {});

  // Runs the chain for screen `tela` (any other value asks none of the optional questions), with
  // `delivery` true for a delivery comanda (the phone is then asked when DLV_TELEFONEOBRIGATORIO is
  // 1 and must have 8 digits), and answers only through `registro`, which it first resets. Throws
  // EAbort (silent) after "CPF/CNPJ inválido!" and after "Ao menos NOME, CPF OU FONE deve ser
  // preenchido": the caller's action then ends with nothing changed. A failure while finding,
  // updating or storing the person is shown (MSG_ERR) and not thrown; the record keeps what was set.
  void IdentificaConsumidorVenda(bool delivery, int tela, TIDENTIFICAPESSOA& registro);

private:
  std::string Pergunta(const std::string& texto);
  bool Confirma(const std::string& texto, const std::string& titulo, bool focoSim = false);
  void Avisa(eMSG tipo, const std::string& texto);
  struct TPessoaEncontrada {
    int Codigo = 0;
    std::string Nome, Endereco, Numero, Bairro;
  };
  bool Busca(const std::string& condicao, const std::string& valor, TPessoaEncontrada& achada);
  int Ajuste(const std::string& coluna) const;

  TFDConnectionMorv& m_conexao;
  TMensagem& m_mensagem;
  TPadroesEmpresa m_padroes;
  std::function<void(int, int)> m_replica;
};
