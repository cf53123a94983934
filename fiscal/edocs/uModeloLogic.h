#pragma once
// The document models register's rules (TfrmModelo, "Cadastro de Modelos") on the register pattern:
// the company's models searched by code or description, the NFC-e CSC group shown only for model
// "65" and the rentals box only for "01", the print template kept only by the models 55, 57 and 65,
// the template chosen from a file, and the print of the model's lost documents. The CSC is a secret:
// it is kept encrypted through the program's secret store, the screen never shows the stored value
// (it shows that one is stored until the user types a new one), and its readers get it decrypted
// through LeCSCModelo.

#include "registers/uCadastroLogic.h"

#include "platform/rtl/IniFile.h"

#include <optional>
#include <string>

class IConfigSecret;

// The NFC-e CSC pair of a model, trimmed, the CSC in clear.
struct TCSCModelo {
  std::string IdCSC;
  std::string CSC;
};

// The CSC pair of model `idModelo` (MODELO.CODIGO) as the NF-e set-up uses it: IDCSC and TOKENCSC
// trimmed, TOKENCSC decrypted by `secret` (a plain value of an older row is read as it is). A model
// that does not exist gives an empty pair. Throws crypto::ESecretError naming the model when the
// stored CSC cannot be opened with the key file, and db::EDatabaseError.
TCSCModelo LeCSCModelo(db::Connection& connection, db::Transaction* transaction, const IConfigSecret& secret,
                       int idModelo);

// The template name stored for file `arquivo` chosen in the file dialog: the name without its folder,
// cut before the first ".fr3" or ".qrt" (the report templates of this program); "" for a name with
// neither.
std::string NomeArquivoRelatorio(const std::string& arquivo);

// The folder the template file dialog opens at: key LetraMapea of section CONFIG of `ini` (default
// "c:") as a local path (see ResolvePath); when it is empty, "Relatorios" in the program's folder.
// Without a settings file, the default.
std::string PastaArquivoRelatorio(const TMemIniFile* ini);

class TfrmModeloLogic : public TfrmCadastroLogic {
public:
  // As TfrmCadastroLogic, for register 19 on table MODELO. The CSC is protected with dm.Secret().
  TfrmModeloLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario, int empresa);

  // What the screen shows besides the data-aware controls.
  bool GrupoTokenVisivel = false;   // the CSC group ("ID Token:", "Número Token:")
  bool LocacaoVisivel = false;      // "Modelo para locação"
  bool RelatorioHabilitado = true;  // "Arq. Relatório :", its label and its file button

  // Each change of the model code and when its field is left, with its text: the CSC group only for
  // "65", the rentals box only for "01" (blanks around do not count); the template controls only for
  // 55, 57 and 65.
  void ConfigToken(const std::string& modelo);

  // True when the edited row holds a CSC and the user has not typed another: the screen shows that
  // one is stored, never the value.
  bool TokenGravado();
  // The text the user typed in "Número Token:" (in the case typed; "" clears the CSC at the save).
  void DigitaToken(const std::string& texto);
  // What "Número Token:" shows: the text typed since the row was opened, or "" (the stored CSC is
  // never shown).
  std::string TextoToken() const;

  // Stores the template chosen in the file dialog (`arquivo`, a path) in ARQ_RELATORIO.
  void EscolheArquivoRelatorio(const std::string& arquivo);

  // "Relatórios [F9]": the lost documents of the current list row's model (the numbers between its
  // first and its last document that no document holds), template "doc_perdidos" as dataset
  // "DOCUMENTOS" with the model's IDMODELO, MODELO, SERIE and each lost NUMERO. Nothing on an empty
  // list; only with the right to print.
  void DocumentosPerdidos();

protected:
  void ParametrosPesquisa(db::Query& q, const std::string& texto) override;
  void Padroes() override;
  void AposAltera() override;
  void AntesGrava() override;
  std::optional<TFalhaValidacao> Checa() override;

private:
  std::optional<std::string> m_token;  // typed since the row was opened
};

// The longest CSC the column keeps once encrypted (TOKENCSC is 255 characters).
inline constexpr int kTamanhoMaximoToken = 150;
