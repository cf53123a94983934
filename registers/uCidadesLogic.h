#pragma once
// The city register's rules (TfrmCidades) on the register pattern: the list of active or deactivated
// cities by the start of the name, the state chosen by its name from a list and stored as its
// abbreviation, the country (Brazil or another, whose central bank code names it) and the picker
// mode in which the MDF-e issuer takes the loading or unloading city.

#include "registers/uCadastroLogic.h"

#include <functional>
#include <string>
#include <vector>

class TfrmCidadesLogic : public TfrmCadastroLogic {
public:
  // The country's name for a four-digit central bank code, "" for an unknown code.
  using TNomePais = std::function<std::string(const std::string& codigo)>;
  // Where a picker hands the chosen city: the mode (RetornoCidade), the city's CODIGO and CIDADE.
  using TSelecionaCidade = std::function<void(int retorno, int codigo, const std::string& cidade)>;

  // As TfrmCadastroLogic, for register 17 on table CIDADE. Without `nomePais` a foreign code is named
  // from the central bank's country table of the folder the settings name ([DADOS_PUBLICOS] BACEN).
  TfrmCidadesLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario, int empresa,
                   TNomePais nomePais = {});

  // The state list (cbEstado): state names, and the index of the chosen one (-1 none).
  std::vector<std::string> cbEstado;
  int cbEstadoIndex = -1;
  // The country list (cbPais): 0 "Brasil", 1 "Outro".
  int cbPais = 0;
  // The country name shown beside the code (lbPais).
  std::string lbPais;
  // 0 plain register; 1 pick the loading city, 2 the unloading city (MDF-e issuer).
  int RetornoCidade = 0;
  TSelecionaCidade OnSeleciona;

  // The text of the state list: the chosen name, or "" when none is chosen.
  std::string TextoEstado() const;
  // Each change of the IBGE/BACEN code: with "Outro" the label shows the country's name ("" for an
  // unknown code); with "Brasil" the label is left alone.
  void dbeIBGEChange(const std::string& texto);

  bool ModoSelecao() const override { return RetornoCidade != 0; }
  // Hands the current city to OnSeleciona; true (close the form) when a city was handed over.
  bool Seleciona() override;
  void Volta() override;

protected:
  void ParametrosPesquisa(db::Query& q, const std::string& texto) override;
  void AntesNovo() override;
  void Padroes() override;
  void AposAltera() override;
  void AntesGrava() override;
  // The IBGE code is compared with the stored cities only for a city in Brazil.
  bool ComparaUnico(const std::string& campo) const override;

private:
  // The state names of the rows of `sql` with `valores`, in the query's order.
  std::vector<std::string> NomesEstados(const std::string& sql, const std::vector<Variant>& valores);

  TNomePais m_nomePais;
};
