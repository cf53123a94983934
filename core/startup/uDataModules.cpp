#include "core/startup/uDataModules.h"

TStartupModule::TStartupModule(std::string name) : m_name(std::move(name)) {}

TStartupModule::~TStartupModule() = default;

TdmPAF::TdmPAF() : TStartupModule("dmPAF")
{
  // The sale in progress starts empty; the counter that fills these defines their fields.
  cdsNF.CreateDataSet({});
  cdsProdutosNF.CreateDataSet({});
  cdsOperacaoNF.CreateDataSet({});
  cdsLogItensNF.CreateDataSet(CamposLogItensNF());
}

std::vector<db::TFieldDef> CamposLogItensNF()
{
  using db::TFieldType;
  return {{"IDUSUARIO", TFieldType::ftInteger},
          {"DATAHORA", TFieldType::ftDateTime},
          {"IDPRODUTO", TFieldType::ftInteger},
          {"DESCRICAO", TFieldType::ftString, 120},
          {"QUANTIDADE", TFieldType::ftBCD, 0, 4},
          {"IDNF", TFieldType::ftInteger},
          {"MOTIVO", TFieldType::ftString, 255},
          {"IDUSERLIBEROU", TFieldType::ftInteger}};
}

TDMPSP::TDMPSP(std::string arquivoChave)
    : TStartupModule("DMPSP"),
      Segredos(arquivoChave.empty() ? crypto::TSecretStore::DefaultKeyFile() : std::move(arquivoChave)),
      REVuPixCD1(&Segredos)
{
}
