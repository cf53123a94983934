#pragma once
// The row model of the people (PESSOAS: customers, suppliers, carriers, sellers) for the callers that
// store a person from a few columns (a consumer identified at the counter, a supplier from a purchase
// XML): the columns that must not be null are marked, and a new object, like every row SelectAll
// reads, starts with the company's defaults.

#include "core/persistence/uFDPersistenceMorv.h"
#include "core/documents/uPadroesEmpresa.h"

class MPESSOAS : public TFDPersistenceModel<MPESSOAS> {
public:
  // A person row on the caller's connection object `c` (which must outlive it), with the defaults of
  // `padroes` (none when its Config is nullptr).
  explicit MPESSOAS(TFDConnectionMorv* c, TPadroesEmpresa padroes = {});

  TFieldInteger& CODIGO = Coluna<TFieldInteger>("CODIGO");
  TFieldString& NOME = Coluna<TFieldString>("NOME");
  TFieldString& APELIDO = Coluna<TFieldString>("APELIDO");
  TFieldString& ENDERECO = Coluna<TFieldString>("ENDERECO");
  TFieldString& NUMERORUA = Coluna<TFieldString>("NUMERORUA");
  TFieldString& BAIRRO = Coluna<TFieldString>("BAIRRO");
  TFieldInteger& CXPOSTAL = Coluna<TFieldInteger>("CXPOSTAL");
  TFieldString& COMPLEMENTO = Coluna<TFieldString>("COMPLEMENTO");
  TFieldInteger& CIDADE = Coluna<TFieldInteger>("CIDADE");
  TFieldString& FONE01 = Coluna<TFieldString>("FONE01");
  TFieldString& FONE02 = Coluna<TFieldString>("FONE02");
  TFieldString& FONE03 = Coluna<TFieldString>("FONE03");
  TFieldString& FONE04 = Coluna<TFieldString>("FONE04");
  TFieldString& CONTATO = Coluna<TFieldString>("CONTATO");
  TFieldString& CELULAR = Coluna<TFieldString>("CELULAR");
  TFieldString& PESSOAFISICAJURIDICA = Coluna<TFieldString>("PESSOAFISICAJURIDICA");
  TFieldString& CPFCNPJ = Coluna<TFieldString>("CPFCNPJ");
  TFieldString& RGIE = Coluna<TFieldString>("RGIE");
  TFieldDate& DATANASCIMENTO = Coluna<TFieldDate>("DATANASCIMENTO");
  TFieldString& EMAIL = Coluna<TFieldString>("EMAIL");
  TFieldString& HOMEPAGE = Coluna<TFieldString>("HOMEPAGE");
  TFieldString& NOMEPAI = Coluna<TFieldString>("NOMEPAI");
  TFieldString& NOMEMAE = Coluna<TFieldString>("NOMEMAE");
  TFieldString& ESTADOCIVIL = Coluna<TFieldString>("ESTADOCIVIL");
  TFieldString& SEXO = Coluna<TFieldString>("SEXO");
  TFieldString& REFERENCIACOMERCIAL = Coluna<TFieldString>("REFERENCIACOMERCIAL");
  TFieldString& CONJUGE = Coluna<TFieldString>("CONJUGE");
  TFieldString& RESTRICAOMOTIVO = Coluna<TFieldString>("RESTRICAOMOTIVO");
  TFieldInteger& BLOQUEARVENDA = Coluna<TFieldInteger>("BLOQUEARVENDA");
  TFieldString& CEP = Coluna<TFieldString>("CEP");
  TFieldString& INSCRICAOMUNICIPAL = Coluna<TFieldString>("INSCRICAOMUNICIPAL");
  TFieldString& MSN = Coluna<TFieldString>("MSN");
  TFieldInteger& CONTRIBUINTEICMS = Coluna<TFieldInteger>("CONTRIBUINTEICMS");
  TFieldInteger& CONTRIBUINTEIPI = Coluna<TFieldInteger>("CONTRIBUINTEIPI");
  TFieldString& ORGAOEMISSORRG = Coluna<TFieldString>("ORGAOEMISSORRG");
  TFieldDate& DATAEMISSAORRG = Coluna<TFieldDate>("DATAEMISSAORRG");
  TFieldInteger& SUFRAMA = Coluna<TFieldInteger>("SUFRAMA");
  TFieldDateTime& DATAHORA_ATUALIZACAO = Coluna<TFieldDateTime>("DATAHORA_ATUALIZACAO");
  TFieldDate& DATAULTCOMPRA = Coluna<TFieldDate>("DATAULTCOMPRA");
  TFieldInteger& CLIENTE = Coluna<TFieldInteger>("CLIENTE");
  TFieldInteger& FUNCIONARIO = Coluna<TFieldInteger>("FUNCIONARIO");
  TFieldInteger& FORNECEDOR = Coluna<TFieldInteger>("FORNECEDOR");
  TFieldString& CTE_RNTRC = Coluna<TFieldString>("CTE_RNTRC");
  TFieldInteger& TRIBUTACAO = Coluna<TFieldInteger>("TRIBUTACAO");
  TFieldInteger& MOTORISTA = Coluna<TFieldInteger>("MOTORISTA");
  TFieldString& TRAB_CNPJ = Coluna<TFieldString>("TRAB_CNPJ");
  TFieldString& TRAB_IE = Coluna<TFieldString>("TRAB_IE");
  TFieldString& TRAB_RAZAOSOCIAL = Coluna<TFieldString>("TRAB_RAZAOSOCIAL");
  TFieldString& TRAB_FANTASIA = Coluna<TFieldString>("TRAB_FANTASIA");
  TFieldString& TRAB_ENDERECO = Coluna<TFieldString>("TRAB_ENDERECO");
  TFieldString& TRAB_NUMERO = Coluna<TFieldString>("TRAB_NUMERO");
  TFieldString& TRAB_BAIRRO = Coluna<TFieldString>("TRAB_BAIRRO");
  TFieldString& TRAB_CIDADEUF = Coluna<TFieldString>("TRAB_CIDADEUF");
  TFieldInteger& CLASSIFICACAO = Coluna<TFieldInteger>("CLASSIFICACAO");
  TFieldInteger& ATACADO = Coluna<TFieldInteger>("ATACADO");
  TFieldString& IESUSTITUTO = Coluna<TFieldString>("IESUSTITUTO");
  TFieldInteger& VENDEDOR = Coluna<TFieldInteger>("VENDEDOR");
  TFieldCurrency& COMISSAO = Coluna<TFieldCurrency>("COMISSAO");
  TFieldCurrency& COMISSAOAVISTA = Coluna<TFieldCurrency>("COMISSAOAVISTA");
  TFieldCurrency& COMISSAOAPRAZO = Coluna<TFieldCurrency>("COMISSAOAPRAZO");
  TFieldInteger& OPERADORACARTAO = Coluna<TFieldInteger>("OPERADORACARTAO");
  TFieldInteger& CONSUMIDORFINAL = Coluna<TFieldInteger>("CONSUMIDORFINAL");
  TFieldInteger& ATIVO = Coluna<TFieldInteger>("ATIVO");
  TFieldString& IDIDENTIFID = Coluna<TFieldString>("IDIDENTIFID");
  TFieldCurrency& LIMITECREDITO = Coluna<TFieldCurrency>("LIMITECREDITO");
  TFieldInteger& BLOQUEIALIMITE = Coluna<TFieldInteger>("BLOQUEIALIMITE");
  TFieldInteger& BLOQUEIADEBITO = Coluna<TFieldInteger>("BLOQUEIADEBITO");
  TFieldInteger& MSGLIMITE = Coluna<TFieldInteger>("MSGLIMITE");
  TFieldInteger& MSGDEBITO = Coluna<TFieldInteger>("MSGDEBITO");
  TFieldInteger& TRANSPORTADOR = Coluna<TFieldInteger>("TRANSPORTADOR");
  TFieldInteger& OPERACAOPADRAO = Coluna<TFieldInteger>("OPERACAOPADRAO");
  TFieldString& ORIGEMRG = Coluna<TFieldString>("ORIGEMRG");
  TFieldInteger& OPSERVICO = Coluna<TFieldInteger>("OPSERVICO");
  TFieldInteger& CONSULTOR = Coluna<TFieldInteger>("CONSULTOR");
  TFieldInteger& ENTREGAPECAS = Coluna<TFieldInteger>("ENTREGAPECAS");
  TFieldTime& HORA1 = Coluna<TFieldTime>("HORA1");
  TFieldTime& HORA2 = Coluna<TFieldTime>("HORA2");
  TFieldTime& HORA3 = Coluna<TFieldTime>("HORA3");
  TFieldTime& HORA4 = Coluna<TFieldTime>("HORA4");
  TFieldInteger& TOTALHORASMENSAIS = Coluna<TFieldInteger>("TOTALHORASMENSAIS");
  TFieldCurrency& PARCELAMAXIMA = Coluna<TFieldCurrency>("PARCELAMAXIMA");
  TFieldCurrency& DESC_AVISTA = Coluna<TFieldCurrency>("DESC_AVISTA");
  TFieldCurrency& DESC_APRAZO = Coluna<TFieldCurrency>("DESC_APRAZO");
  TFieldCurrency& DESC_ADEBITO = Coluna<TFieldCurrency>("DESC_ADEBITO");
  TFieldCurrency& DESC_ACREDITO = Coluna<TFieldCurrency>("DESC_ACREDITO");
  TFieldCurrency& DESC_ACC = Coluna<TFieldCurrency>("DESC_ACC");
  TFieldTime& HORA5 = Coluna<TFieldTime>("HORA5");
  TFieldTime& HORA6 = Coluna<TFieldTime>("HORA6");
  TFieldTime& HORA7 = Coluna<TFieldTime>("HORA7");
  TFieldTime& HORA8 = Coluna<TFieldTime>("HORA8");
  TFieldTime& HORA9 = Coluna<TFieldTime>("HORA9");
  TFieldTime& HORA10 = Coluna<TFieldTime>("HORA10");
  TFieldTime& HORA11 = Coluna<TFieldTime>("HORA11");
  TFieldTime& HORA12 = Coluna<TFieldTime>("HORA12");
  TFieldTime& HORA13 = Coluna<TFieldTime>("HORA13");
  TFieldTime& HORA14 = Coluna<TFieldTime>("HORA14");
  TFieldTime& HORA15 = Coluna<TFieldTime>("HORA15");
  TFieldTime& HORA16 = Coluna<TFieldTime>("HORA16");
  TFieldTime& HORA17 = Coluna<TFieldTime>("HORA17");
  TFieldTime& HORA18 = Coluna<TFieldTime>("HORA18");
  TFieldTime& HORA19 = Coluna<TFieldTime>("HORA19");
  TFieldTime& HORA20 = Coluna<TFieldTime>("HORA20");
  TFieldTime& HORA21 = Coluna<TFieldTime>("HORA21");
  TFieldTime& HORA22 = Coluna<TFieldTime>("HORA22");
  TFieldTime& HORA23 = Coluna<TFieldTime>("HORA23");
  TFieldTime& HORA24 = Coluna<TFieldTime>("HORA24");
  TFieldTime& HORA25 = Coluna<TFieldTime>("HORA25");
  TFieldTime& HORA26 = Coluna<TFieldTime>("HORA26");
  TFieldTime& HORA27 = Coluna<TFieldTime>("HORA27");
  TFieldTime& HORA28 = Coluna<TFieldTime>("HORA28");
  TFieldInteger& USABARRAS = Coluna<TFieldInteger>("USABARRAS");
  TFieldInteger& REGIMETRIBUTARIO = Coluna<TFieldInteger>("REGIMETRIBUTARIO");
  TFieldInteger& IMPRIMENOTA = Coluna<TFieldInteger>("IMPRIMENOTA");
  TFieldInteger& BLOQUEIADEBITOSENHA = Coluna<TFieldInteger>("BLOQUEIADEBITOSENHA");
  TFieldInteger& BLOQUEIALIMITESENHA = Coluna<TFieldInteger>("BLOQUEIALIMITESENHA");
  TFieldInteger& DIASAPOSVENCIDO = Coluna<TFieldInteger>("DIASAPOSVENCIDO");
  TFieldCurrency& VALORSERVICO = Coluna<TFieldCurrency>("VALORSERVICO");
  TFieldInteger& IDVENDEDOR = Coluna<TFieldInteger>("IDVENDEDOR");
  TFieldInteger& REPRESENTANTE = Coluna<TFieldInteger>("REPRESENTANTE");
  TFieldInteger& PAGACOMISSAO = Coluna<TFieldInteger>("PAGACOMISSAO");
  TFieldInteger& COMISSAOTOTALNAVENDA = Coluna<TFieldInteger>("COMISSAOTOTALNAVENDA");
  TFieldDateTime& ULTIMACOMPRA = Coluna<TFieldDateTime>("ULTIMACOMPRA");
  TFieldCurrency& VALORULTIMACOMPRA = Coluna<TFieldCurrency>("VALORULTIMACOMPRA");
  TFieldInteger& DOCUMENTO = Coluna<TFieldInteger>("DOCUMENTO");
  TFieldInteger& MOSTRAIMPOSTOIBPT = Coluna<TFieldInteger>("MOSTRAIMPOSTOIBPT");
  TFieldCurrency& SALARIO = Coluna<TFieldCurrency>("SALARIO");
  TFieldString& CONJ_LOCALTRAB = Coluna<TFieldString>("CONJ_LOCALTRAB");
  TFieldString& CONJ_PROFISSAO = Coluna<TFieldString>("CONJ_PROFISSAO");
  TFieldCurrency& CONJ_SALARIO = Coluna<TFieldCurrency>("CONJ_SALARIO");
  TFieldString& CONJ_CPF = Coluna<TFieldString>("CONJ_CPF");
  TFieldString& CONJ_RG = Coluna<TFieldString>("CONJ_RG");
  TFieldDate& CONJ_NASCIMENTO = Coluna<TFieldDate>("CONJ_NASCIMENTO");
  TFieldString& PROFISSAO = Coluna<TFieldString>("PROFISSAO");
  TFieldString& TEMPOTRABALHO = Coluna<TFieldString>("TEMPOTRABALHO");
  TFieldString& CONJ_TEMPOTRABALHO = Coluna<TFieldString>("CONJ_TEMPOTRABALHO");
  TFieldInteger& SINCRONIZADO = Coluna<TFieldInteger>("SINCRONIZADO");
  TFieldInteger& IDPESSOASWEB = Coluna<TFieldInteger>("IDPESSOASWEB");
  TFieldInteger& IDLISTAPRECO = Coluna<TFieldInteger>("IDLISTAPRECO");
  TFieldString& APOLICE = Coluna<TFieldString>("APOLICE");
  TFieldString& ES_TIPOTRABALHADOR = Coluna<TFieldString>("ES_TIPOTRABALHADOR");
  TFieldInteger& ES_AGENTENOCIVO = Coluna<TFieldInteger>("ES_AGENTENOCIVO");
  TFieldCurrency& ES_SALARIOBASE = Coluna<TFieldCurrency>("ES_SALARIOBASE");
  TFieldInteger& ES_HORASTRABALHADAS = Coluna<TFieldInteger>("ES_HORASTRABALHADAS");
  TFieldString& ES_PIS = Coluna<TFieldString>("ES_PIS");
  TFieldDate& ES_DATAINICIO = Coluna<TFieldDate>("ES_DATAINICIO");
  TFieldInteger& CPFNOTA = Coluna<TFieldInteger>("CPFNOTA");
  TFieldInteger& MOSTRAULTIMAVENDA = Coluna<TFieldInteger>("MOSTRAULTIMAVENDA");
  TFieldInteger& NAOCONCATENADESCRIPROD = Coluna<TFieldInteger>("NAOCONCATENADESCRIPROD");
  TFieldInteger& IDROTAS = Coluna<TFieldInteger>("IDROTAS");
  TFieldInteger& IMPORTAPRODDESCRICAO = Coluna<TFieldInteger>("IMPORTAPRODDESCRICAO");
  TFieldInteger& ISENTO = Coluna<TFieldInteger>("ISENTO");
  TFieldInteger& IDSUPERVISOR = Coluna<TFieldInteger>("IDSUPERVISOR");
  TFieldString& OBSERVACAONAVENDA = Coluna<TFieldString>("OBSERVACAONAVENDA");
  TFieldInteger& OBSDAV = Coluna<TFieldInteger>("OBSDAV");
  TFieldInteger& OBSNF = Coluna<TFieldInteger>("OBSNF");
  TFieldDateTime& DATACADASTRO = Coluna<TFieldDateTime>("DATACADASTRO");
  TFieldInteger& IDMODELO = Coluna<TFieldInteger>("IDMODELO");
  TFieldInteger& IDFIADOR = Coluna<TFieldInteger>("IDFIADOR");
  TFieldInteger& IDREPRESENTANTE = Coluna<TFieldInteger>("IDREPRESENTANTE");
  TFieldCurrency& VALORCOBRANCA = Coluna<TFieldCurrency>("VALORCOBRANCA");
  TFieldInteger& DIACOBRANCA = Coluna<TFieldInteger>("DIACOBRANCA");
  TFieldInteger& IDPLANOVENDACOBRANCA = Coluna<TFieldInteger>("IDPLANOVENDACOBRANCA");
  TFieldInteger& MOSTRAAPAENASMINHASVENDAS = Coluna<TFieldInteger>("MOSTRAAPAENASMINHASVENDAS");
  TFieldInteger& USAFIDELIDADE = Coluna<TFieldInteger>("USAFIDELIDADE");
  TFieldInteger& IDFIDELIDADE = Coluna<TFieldInteger>("IDFIDELIDADE");

  // Every column null; CODIGO the key; the text widths; NOME, ENDERECO, DATAHORA_ATUALIZACAO, CLIENTE,
  // FUNCIONARIO, FORNECEDOR, CPFNOTA, MOSTRAULTIMAVENDA, IDROTAS, APELIDO, BLOQUEARVENDA and
  // CONTRIBUINTEICMS refuse null; then, with a configuration record, the defaults (with CLI_PRECADASTRO
  // 1 also the pre-registration address "RUA", "SN", "CENTRO", the company's city and postal code and
  // the document "00000000000").
  void InitFields() override;

protected:
  std::unique_ptr<TFDPersistenceMorv> CreateRow(TFDConnectionMorv& conexao) const override;

private:
  TPadroesEmpresa m_padroes;
};
