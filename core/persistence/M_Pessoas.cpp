#include "core/persistence/M_Pessoas.h"

#include "platform/rtl/DateTime.h"

MPESSOAS::MPESSOAS(TFDConnectionMorv* c, TPadroesEmpresa padroes)
    : TFDPersistenceModel("MPESSOAS", c), m_padroes(padroes)
{
  InitFields();
}

std::unique_ptr<TFDPersistenceMorv> MPESSOAS::CreateRow(TFDConnectionMorv& conexao) const
{
  return std::make_unique<MPESSOAS>(&conexao, m_padroes);
}

void MPESSOAS::InitFields()
{
  TFDPersistenceModel::InitFields();
  CODIGO.SetisPK(true);
  NOME.SetSize(60);
  APELIDO.SetSize(60);
  ENDERECO.SetSize(60);
  NUMERORUA.SetSize(8);
  BAIRRO.SetSize(60);
  COMPLEMENTO.SetSize(60);
  FONE01.SetSize(16);
  FONE02.SetSize(16);
  FONE03.SetSize(16);
  FONE04.SetSize(16);
  CONTATO.SetSize(30);
  CELULAR.SetSize(16);
  PESSOAFISICAJURIDICA.SetSize(1);
  CPFCNPJ.SetSize(18);
  RGIE.SetSize(14);
  EMAIL.SetSize(500);
  HOMEPAGE.SetSize(60);
  NOMEPAI.SetSize(60);
  NOMEMAE.SetSize(60);
  ESTADOCIVIL.SetSize(1);
  SEXO.SetSize(1);
  REFERENCIACOMERCIAL.SetSize(80);
  CONJUGE.SetSize(60);
  RESTRICAOMOTIVO.SetSize(80);
  CEP.SetSize(9);
  INSCRICAOMUNICIPAL.SetSize(14);
  MSN.SetSize(60);
  ORGAOEMISSORRG.SetSize(10);
  CTE_RNTRC.SetSize(14);
  TRAB_CNPJ.SetSize(18);
  TRAB_IE.SetSize(14);
  TRAB_RAZAOSOCIAL.SetSize(100);
  TRAB_FANTASIA.SetSize(100);
  TRAB_ENDERECO.SetSize(100);
  TRAB_NUMERO.SetSize(14);
  TRAB_BAIRRO.SetSize(60);
  TRAB_CIDADEUF.SetSize(100);
  IESUSTITUTO.SetSize(14);
  IDIDENTIFID.SetSize(30);
  ORIGEMRG.SetSize(40);
  CONJ_LOCALTRAB.SetSize(100);
  CONJ_PROFISSAO.SetSize(100);
  CONJ_CPF.SetSize(14);
  CONJ_RG.SetSize(14);
  PROFISSAO.SetSize(100);
  TEMPOTRABALHO.SetSize(60);
  CONJ_TEMPOTRABALHO.SetSize(60);
  APOLICE.SetSize(30);
  ES_TIPOTRABALHADOR.SetSize(10);
  ES_PIS.SetSize(60);
  OBSERVACAONAVENDA.SetSize(1000);
  NOME.SetisNotNull(true);
  APELIDO.SetisNotNull(true);
  ENDERECO.SetisNotNull(true);
  BLOQUEARVENDA.SetisNotNull(true);
  CONTRIBUINTEICMS.SetisNotNull(true);
  DATAHORA_ATUALIZACAO.SetisNotNull(true);
  CLIENTE.SetisNotNull(true);
  FUNCIONARIO.SetisNotNull(true);
  FORNECEDOR.SetisNotNull(true);
  CPFNOTA.SetisNotNull(true);
  MOSTRAULTIMAVENDA.SetisNotNull(true);
  IDROTAS.SetisNotNull(true);
  db::ClientDataSet* config = m_padroes.Config;
  if (config == nullptr)
    return;
  NOME.SetValue("");
  APELIDO.SetValue("");
  switch (ConfigInteiro(config, "PESSOA_FISICAJURIDICA")) {
  case 0: PESSOAFISICAJURIDICA.SetValue("F"); break;
  case 1: PESSOAFISICAJURIDICA.SetValue("J"); break;
  default: break;
  }
  ESTADOCIVIL.SetValue("S");
  switch (ConfigInteiro(config, "PESSOA_SEXO")) {
  case 0: SEXO.SetValue("M"); break;
  case 1: SEXO.SetValue("F"); break;
  case 2: SEXO.SetValue("O"); break;
  default: break;
  }
  BLOQUEARVENDA.SetValue(0);
  CONTRIBUINTEICMS.SetValue(ConfigInteiro(config, "PESSOA_CONTRIBUINTEICMS"));
  switch (ConfigInteiro(config, "PESSOA_CONTRIBUINTEIPI")) {
  case 0: CONTRIBUINTEIPI.SetValue(1); break;
  case 1: CONTRIBUINTEIPI.SetValue(0); break;
  default: break;
  }
  DATAHORA_ATUALIZACAO.SetValue(Now());
  CLIENTE.SetValue(0);
  FUNCIONARIO.SetValue(0);
  FORNECEDOR.SetValue(0);
  MOTORISTA.SetValue(0);
  ATACADO.SetValue(0);
  VENDEDOR.SetValue(0);
  COMISSAO.SetValue(Currency(0));
  COMISSAOAVISTA.SetValue(Currency(0));
  COMISSAOAPRAZO.SetValue(Currency(0));
  OPERADORACARTAO.SetValue(0);
  CONSUMIDORFINAL.SetValue(ConfigInteiro(config, "PESSOA_CONSUMIDORFINAL"));
  ATIVO.SetValue(1);
  LIMITECREDITO.SetValue(Currency(0));
  BLOQUEIALIMITE.SetValue(ConfigInteiro(config, "FIN_PADRABLOQUEIALIMITE"));
  BLOQUEIADEBITO.SetValue(ConfigInteiro(config, "FIN_PADRAOBLOQUEIODEBITO"));
  MSGLIMITE.SetValue(ConfigInteiro(config, "FIN_PADRAOMSGLIMITE"));
  MSGDEBITO.SetValue(ConfigInteiro(config, "FIN_PADRAMSGDEBITO"));
  TRANSPORTADOR.SetValue(0);
  OPSERVICO.SetValue(0);
  CONSULTOR.SetValue(0);
  ENTREGAPECAS.SetValue(0);
  HORA1.SetValue(TDateTime());
  HORA2.SetValue(TDateTime());
  HORA3.SetValue(TDateTime());
  HORA4.SetValue(TDateTime());
  TOTALHORASMENSAIS.SetValue(0);
  PARCELAMAXIMA.SetValue(Currency(0));
  DESC_AVISTA.SetValue(Currency(0));
  DESC_APRAZO.SetValue(Currency(0));
  DESC_ADEBITO.SetValue(Currency(0));
  DESC_ACREDITO.SetValue(Currency(0));
  DESC_ACC.SetValue(Currency(0));
  HORA5.SetValue(TDateTime());
  HORA6.SetValue(TDateTime());
  HORA7.SetValue(TDateTime());
  HORA8.SetValue(TDateTime());
  HORA9.SetValue(TDateTime());
  HORA10.SetValue(TDateTime());
  HORA11.SetValue(TDateTime());
  HORA12.SetValue(TDateTime());
  HORA13.SetValue(TDateTime());
  HORA14.SetValue(TDateTime());
  HORA15.SetValue(TDateTime());
  HORA16.SetValue(TDateTime());
  HORA17.SetValue(TDateTime());
  HORA18.SetValue(TDateTime());
  HORA19.SetValue(TDateTime());
  HORA20.SetValue(TDateTime());
  HORA21.SetValue(TDateTime());
  HORA22.SetValue(TDateTime());
  HORA23.SetValue(TDateTime());
  HORA24.SetValue(TDateTime());
  HORA25.SetValue(TDateTime());
  HORA26.SetValue(TDateTime());
  HORA27.SetValue(TDateTime());
  HORA28.SetValue(TDateTime());
  USABARRAS.SetValue(ConfigInteiro(config, "CLI_PADRAOIMPORTABARRAS"));
  REGIMETRIBUTARIO.SetValue(0);
  BLOQUEIADEBITOSENHA.SetValue(ConfigInteiro(config, "FIN_PADRADEBITOSENHA"));
  BLOQUEIALIMITESENHA.SetValue(ConfigInteiro(config, "FIN_PADRAOLIMITESENHA"));
  DIASAPOSVENCIDO.SetValue(ConfigInteiro(config, "FIN_DIASBLOQUEIO"));
  REPRESENTANTE.SetValue(0);
  PAGACOMISSAO.SetValue(1);
  COMISSAOTOTALNAVENDA.SetValue(0);
  MOSTRAIMPOSTOIBPT.SetValue(1);
  SINCRONIZADO.SetValue(0);
  CPFNOTA.SetValue(0);
  MOSTRAULTIMAVENDA.SetValue(ConfigInteiro(config, "PESSOA_MOSTRAULTIMAVENDA"));
  NAOCONCATENADESCRIPROD.SetValue(0);
  IDROTAS.SetValue(0);
  IMPORTAPRODDESCRICAO.SetValue(ConfigInteiro(config, "CLI_PADRAOIMPORTADESCRICAO"));
  ISENTO.SetValue(0);
  OBSERVACAONAVENDA.SetValue("");
  OBSDAV.SetValue(0);
  OBSNF.SetValue(0);
  IDFIADOR.SetValue(0);
  IDREPRESENTANTE.SetValue(0);
  VALORCOBRANCA.SetValue(Currency(0));
  DIACOBRANCA.SetValue(0);
  MOSTRAAPAENASMINHASVENDAS.SetValue(1);
  USAFIDELIDADE.SetValue(1);
  IDFIDELIDADE.SetValue(ConfigInteiro(config, "FID_FIDELIDADEPADRAO"));
  const bool preCadastro = ConfigInteiro(config, "CLI_PRECADASTRO") == 1;
  ENDERECO.SetValue(preCadastro ? "RUA" : "");
  if (preCadastro) {
    NUMERORUA.SetValue("SN");
    BAIRRO.SetValue("CENTRO");
    CIDADE.SetValue(ConfigInteiro(config, "CIDADE"));
    CEP.SetValue(ConfigTexto(config, "CEP"));
    CPFCNPJ.SetValue("00000000000");
  }
}
