#include "bookprofile.h"

#include "qdfenums.h"

// Cash accounts come before the investment accounts that settle through them. The debts open at
// nothing: the first day brings each in from its lender or debtor (kDebts), so that every debt
// has a payee.
const std::vector<AccountSpec> kAccounts = {
    {"Main Checking", qdfATChecking, 8700, Role::Spending, 30, 45, "Joint Checking", "Woodgrove Bank",
     "0417-209833-11", "Alex & Sam Harper"},
    {"Joint Checking", qdfATChecking, 1800, Role::Spending, 15, 20, "Emergency Savings", "Contoso Credit Union",
     "88-410276", "Alex & Sam Harper"},
    {"Business Checking", qdfATChecking, 900, Role::Spending, 6, 15, nullptr, "Fabrikam Business Bank",
     "3300-718245", "Harper Design Studio"},
    {"Emergency Savings", qdfATSavings, 10000, Role::Saving, 0, 4, "Money Market", "Woodgrove Bank",
     "0417-209833-52", "Alex & Sam Harper"},
    {"Holiday Savings", qdfATSavings, 650, Role::Saving, 0, 2, nullptr, "Contoso Credit Union", "88-410291",
     "Alex & Sam Harper"},
    {"Retirement Cash", qdfATSavings, 2000, Role::BrokerCash, 0, 0, "Business Checking", "Summit Retirement Services",
     "RC-5520931", "Sam Harper"},
    {"Money Market", qdfATBank, 15000, Role::Saving, 0, 4, nullptr, "Tailwind Money Fund", "MM-0062715",
     "Alex & Sam Harper"},
    {"Brokerage Cash", qdfATBank, 5000, Role::BrokerCash, 0, 0, "Joint Checking", "Northgate Brokerage",
     "NB-4471093-C", "Alex Harper"},
    {"Wallet", qdfATCash, 120, Role::Spending, 8, 1, "Main Checking", nullptr, nullptr, nullptr},
    {"Petty Cash", qdfATCash, 50, Role::Spending, 2, 0, "Main Checking", nullptr, nullptr, nullptr},
    {"Travel Cash", qdfATCash, 0, Role::Spending, 2, 0, "Joint Checking", nullptr, nullptr, nullptr},
    {"Visa Card", qdfATCreditCard, 0, Role::Card, 20, 1, nullptr, "Woodgrove Bank", "**** **** **** 4187",
     "Alex Harper"},
    {"Master Card", qdfATCreditCard, 0, Role::Card, 10, 0, nullptr, "Contoso Credit Union", "**** **** **** 9032",
     "Sam Harper"},
    {"Store Card", qdfATCreditCard, 0, Role::Card, 4, 0, nullptr, "Harbor Retail Finance", "**** **** 7710",
     "Sam Harper"},
    {"House", qdfATAsset, 70000, Role::Asset, 0, 0, nullptr, nullptr, nullptr, nullptr},
    {"Car", qdfATAsset, 6000, Role::Asset, 0, 0, nullptr, nullptr, nullptr, nullptr},
    {"Mortgage", qdfATLiability, 0, Role::Loan, 0, 0, nullptr, "Woodgrove Bank", "ML-20417-883", "Alex & Sam Harper"},
    {"Car Loan", qdfATLiability, 0, Role::Loan, 0, 0, nullptr, "Fabrikam Auto Finance", "AF-661904",
     "Alex Harper"},
    {"Student Loan", qdfATLiability, 0, Role::Loan, 0, 0, nullptr, "Lakeshore Student Loans", "SL-3098-2271",
     "Sam Harper"},
    {"Loan to Brother", qdfATCreditorRights, 0, Role::Lent, 0, 0, nullptr, nullptr, nullptr, nullptr},
    {"Garage Deposit", qdfATCreditorRights, 0, Role::Lent, 0, 0, nullptr, nullptr, nullptr, nullptr},
    {"Gift Cards", qdfATOther, 100, Role::Other, 2, 0, "Main Checking", nullptr, nullptr, nullptr},
    {"Health Savings", qdfATOther, 800, Role::Other, 2, 1, "Main Checking", "Contoso Health Bank", "HSA-118204",
     "Alex Harper"},
    {"Brokerage", qdfATInvestment, 0, Role::Broker, 0, 0, nullptr, "Northgate Brokerage", "NB-4471093",
     "Alex Harper"},
    {"Retirement Fund", qdfATInvestment, 0, Role::Broker, 0, 0, nullptr, "Summit Retirement Services",
     "RF-5520931", "Sam Harper"},
};

const std::vector<std::pair<const char *, const char *>> kBrokerCash = {
    {"Brokerage", "Brokerage Cash"},
    {"Retirement Fund", "Retirement Cash"},
};

// Moves between the household's accounts as the money allows; those that kRecurring writes on
// fixed days (the cards, the loans, the investments) are left to it in a book that holds it.
const std::vector<TransferSpec> kTransfers = {
    {"Main Checking", "Emergency Savings", 50, 800, 8},
    {"Main Checking", "Holiday Savings", 20, 300, 4},
    {"Main Checking", "Visa Card", 100, 2500, 10},
    {"Joint Checking", "Master Card", 50, 1500, 6},
    {"Joint Checking", "Store Card", 20, 400, 3},
    {"Main Checking", "Mortgage", 900, 1400, 6},
    {"Main Checking", "Car Loan", 250, 450, 3},
    {"Joint Checking", "Student Loan", 100, 300, 2},
    {"Main Checking", "Wallet", 20, 300, 8},
    {"Joint Checking", "Travel Cash", 50, 500, 1},
    {"Emergency Savings", "Main Checking", 100, 1500, 2},
    {"Money Market", "Main Checking", 200, 3000, 2},
    {"Joint Checking", "Brokerage Cash", 500, 5000, 5},
    {"Business Checking", "Retirement Cash", 300, 3000, 3},
    {"Main Checking", "Loan to Brother", 100, 1000, 1},
    {"Loan to Brother", "Joint Checking", 50, 500, 1},
    {"Garage Deposit", "Main Checking", 100, 800, 1},
    {"Main Checking", "Health Savings", 50, 400, 2},
    {"Main Checking", "House", 500, 8000, 1},
    {"Business Checking", "Main Checking", 500, 4000, 4},
    {"Brokerage Cash", "Money Market", 200, 4000, 1},
    {"Holiday Savings", "Joint Checking", 200, 1500, 2},
};

// The first words of the shops' names; a kind's payees take them in turn.
const std::vector<const char *> kPayeeFirst = {"Green", "Maple", "Harbor", "Summit", "River", "Oak", "Silver",
                                               "Cedar", "Pine", "Golden", "North", "Lake", "Willow", "Bayside"};

// 84 shops in all; the kinds that have more of them are where the household goes more often.
const std::vector<PayeeKind> kPayeeKinds = {
    {"Grocers", 12, 18, 180, false, {{"Food", "Groceries", 1}}},
    {"Department Store", 14, 10, 150, true,
     {{"Food", "Groceries", 30}, {"Household", "Furnishings", 12}, {"Clothing", "Casual", 15},
      {"Personal Care", "Cosmetics", 12}, {"Leisure", "Toys & Games", 10}, {"Pet Care", "Supplies", 8},
      {"Gifts", nullptr, 8}, {"Leisure", "Sports Goods", 5}}},
    {"Diner", 10, 12, 90, false, {{"Food", "Dining Out", 1}}},
    {"Service Station", 8, 25, 85, false, {{"Vehicles", "Gas/Petrol", 85}, {"Vehicles", "Maintenance", 15}}},
    {"Pharmacy", 7, 5, 60, true,
     {{"Healthcare", "Prescriptions", 45}, {"Personal Care", "Cosmetics", 30}, {"Healthcare", "Eyecare", 10},
      {"Gifts", nullptr, 15}}},
    {"Hardware", 7, 8, 240, true,
     {{"Household", "Maintenance", 45}, {"Household", "Home Improvements", 30}, {"Hobbies", "Garden", 20},
      {"Household", "Security", 5}}},
    {"Outfitters", 6, 20, 160, true,
     {{"Clothing", "Casual", 50}, {"Clothing", "Shoes", 25}, {"Clothing", "Ski Wear", 10},
      {"Leisure", "Sports Goods", 15}}},
    {"Books", 4, 8, 45, false, {{"Leisure", "Books & Magazines", 75}, {"Education", "Books", 25}}},
    {"Pet Supplies", 4, 15, 80, false, {{"Pet Care", "Food", 70}, {"Pet Care", "Supplies", 30}}},
    {"Cinema", 4, 12, 70, false,
     {{"Leisure", "Films & Video Rentals", 60}, {"Leisure", "Theatre , concerts, etc", 40}}},
    {"Medical Center", 4, 40, 240, false, {{"Healthcare", "Doctor/Physician", 70}, {"Healthcare", "Eyecare", 30}}},
    {"Furniture", 4, 80, 900, false, {{"Household", "Furnishings", 1}}},
};

// Income besides the payroll: the side business's clients, and now and then a gift.
const std::vector<IncomeSource> kIncomeSources = {
    {"Alder & Finch Architects", "Side Business", "Consulting", 250, 900, 30, true},
    {"Meadowlark Studio", "Side Business", "Consulting", 150, 600, 20, true},
    {"Craftway Online Market", "Side Business", "Sales", 20, 240, 25, true},
    {"Riverside Press", "Side Business", "Royalties", 40, 350, 10, true},
    {"Grandma Rose", "Other Income", "Gifts Received", 25, 150, 5, false},
};

const std::vector<DebtSpec> kDebts = {
    {"Mortgage", "Woodgrove Bank", "House", 180000, 425, "Household", "Mortgage Interest"},
    {"Car Loan", "Fabrikam Auto Finance", "Car", 12000, 590, "Vehicles", "Payment Interest"},
    {"Student Loan", "Lakeshore Student Loans", "Joint Checking", 9000, 450, "Loan", "Loan Interest"},
    {"Loan to Brother", "Chris Harper", "Main Checking", 3000, 0, nullptr, nullptr},
    {"Garage Deposit", "Oakwood Lettings", "Main Checking", 1500, 0, nullptr, nullptr},
};

// People, who have no business address.
const std::vector<const char *> kPeople = {"Grandma Rose", "Chris Harper"};

// In the order a sparse book keeps them: the payroll and the mortgage first.
const std::vector<RecurringSpec> kRecurring = {
    {"Northwind Traders", qdfTTIncrease, "Main Checking", nullptr, "Wages & Salary", "Net Pay", qdfFTBiweekly, 5, 0,
     214862, Recurs::YearlyRaise},
    {"Woodgrove Bank", qdfTTTransfer, "Main Checking", "Mortgage", nullptr, nullptr, qdfFTMonthly, 1, 0, 118745,
     Recurs::LoanPayment},
    {"Springfield Power", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Electricity", qdfFTMonthly, 12, 0, 9240,
     Recurs::Cooling},
    {"Contoso Consulting", qdfTTIncrease, "Joint Checking", nullptr, "Wages & Salary", "Net Pay", qdfFTSemimonthly, 0,
     0, 141875, Recurs::YearlyRaise},
    {nullptr, qdfTTTransfer, "Main Checking", "Visa Card", nullptr, nullptr, qdfFTMonthly, 6, 0, 0,
     Recurs::CardBalance},
    {"Fabrikam Auto Finance", qdfTTTransfer, "Main Checking", "Car Loan", nullptr, nullptr, qdfFTMonthly, 20, 0, 36500,
     Recurs::LoanPayment},
    {"Lakeshore Student Loans", qdfTTTransfer, "Joint Checking", "Student Loan", nullptr, nullptr, qdfFTMonthly, 25, 0,
     18000, Recurs::LoanPayment},
    {"Springfield Gas Co", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Gas or Fuel Oil", qdfFTMonthly, 18, 0,
     6800, Recurs::Heating},
    {"City Water Works", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Water & Sewage", qdfFTMonthly, 22, 0, 4130,
     Recurs::Watering},
    {"Lakeside Telephone", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Telephone", qdfFTMonthly, 8, 0, 5499,
     Recurs::Steady},
    {"StarView Cable", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Cable/Satellite/Pay TV", qdfFTMonthly, 14, 0,
     7999, Recurs::Steady},
    {"Evergreen Insurance", qdfTTDecrease, "Main Checking", nullptr, "Insurance", "Health", qdfFTMonthly, 1, 0, 21430,
     Recurs::Steady},
    {nullptr, qdfTTTransfer, "Joint Checking", "Master Card", nullptr, nullptr, qdfFTMonthly, 10, 0, 0,
     Recurs::CardBalance},
    {nullptr, qdfTTTransfer, "Joint Checking", "Store Card", nullptr, nullptr, qdfFTMonthly, 16, 0, 0,
     Recurs::CardBalance},
    {"Bright Horizons Childcare", qdfTTDecrease, "Main Checking", nullptr, "Childcare", "After School", qdfFTBiweekly,
     1, 0, 34500, Recurs::Steady},
    {"Springfield Waste", qdfTTDecrease, "Joint Checking", nullptr, "Bills", "Refuse Collection", qdfFTMonthly, 3, 0,
     2850, Recurs::Steady},
    {"Streamline Video", qdfTTDecrease, "Visa Card", nullptr, "Subscriptions", "Streaming", qdfFTMonthly, 9, 0, 1549,
     Recurs::Steady},
    {"City Fitness Club", qdfTTDecrease, "Visa Card", nullptr, "Leisure", "Sporting Events", qdfFTSemimonthly, 0, 0,
     2900, Recurs::Steady},
    {nullptr, qdfTTTransfer, "Joint Checking", "Brokerage Cash", nullptr, nullptr, qdfFTMonthly, 2, 0, 75000,
     Recurs::Steady},
    {"Woodgrove Bank", qdfTTIncrease, "Emergency Savings", nullptr, "Investment Income", "Interest", qdfFTMonthly, 31,
     0, 180, Recurs::Interest},
    {"Tailwind Money Fund", qdfTTIncrease, "Money Market", nullptr, "Investment Income", "Interest", qdfFTMonthly, 31,
     0, 210, Recurs::Interest},
    {"County Tax Office", qdfTTDecrease, "Main Checking", nullptr, "Taxes", "Real Estate Taxes", qdfFTQuarterly, 15, 1,
     81200, Recurs::Steady},
    {nullptr, qdfTTTransfer, "Business Checking", "Retirement Cash", nullptr, nullptr, qdfFTQuarterly, 28, 3, 200000,
     Recurs::Steady},
    {"Metro Transit", qdfTTDecrease, "Master Card", nullptr, "Job Expense", "Non-Reimbursed", qdfFTMonthly, 4, 0,
     7500, Recurs::Steady},
};

const std::vector<PayeeAddress> kStreets = {
    {"Main Street", "Springfield", "Illinois", "62701", "217"},
    {"Oak Avenue", "Springfield", "Illinois", "62702", "217"},
    {"Market Square", "Springfield", "Illinois", "62703", "217"},
    {"Lake Road", "Chatham", "Illinois", "62629", "217"},
    {"Harbor Drive", "Decatur", "Illinois", "62521", "217"},
    {"River Street", "Peoria", "Illinois", "61602", "309"},
    {"Commerce Parkway", "Bloomington", "Illinois", "61701", "309"},
    {"Wacker Drive", "Chicago", "Illinois", "60601", "312"},
};

// Added to the default categories that every new file has.
const std::vector<CategorySpec> kOwnCategories = {
    {"Side Business", qdfCTIncome, {"Consulting", "Sales", "Royalties"}},
    {"Hobbies", qdfCTExpense, {"Photography", "Garden", "Music"}},
    {"Subscriptions", qdfCTExpense, {"Streaming", "Software", "Magazines"}},
};

// The first classification marks whom a transaction was for, the second what it was part of.
const std::vector<ClassificationSpec> kClassifications = {
    {"Family Member",
     {{"Parents", {"Dad", "Mum"}}, {"Children", {"Emma", "Noah", "Lily"}}, {"Grandparents", {}}, {"Pets", {}}}},
    {"Project",
     {{"Home Renovation", {"Kitchen", "Bathroom", "Garden"}},
      {"Holiday Trips", {"Summer", "Winter"}},
      {"Side Business", {"Equipment", "Marketing"}},
      {"Wedding Anniversary", {}}}},
};

const std::vector<SecuritySpec> kSecurities = {
    {"Northwind Industries", "NWI", 0},  {"Contoso Power", "CTP", 0},      {"Fabrikam Steel", "FBS", 0},
    {"Tailspin Air", "TSA", 0},          {"Litware Systems", "LWS", 0},    {"Adatum Pharma", "ADP", 0},
    {"Proseware Media", "PRM", 0},       {"Woodgrove Bank", "WGB", 0},     {"Lucerne Foods", "LCF", 0},
    {"Margie Travel", "MGT", 0},         {"Trey Research", "TRR", 0},      {"Wingtip Toys", "WTT", 0},
    {"Alpine Ski House", "ASH", 0},      {"Coho Vineyard", "CHV", 0},      {"Fourth Coffee", "FTC", 0},
    {"Humongous Insurance", "HMI", 0},   {"Blue Yonder Rail", "BYR", 0},   {"Graphic Design Fund", "GDF", 9},
    {"City Power and Light", "CPL", 9},  {"Global Index Fund", "GIF", 9},
};

const std::vector<std::pair<int, double>> kShareSplits = {{0, 0.30}, {5, 0.55}, {11, 0.80}};

// Every frequency, most of them several times, as a household's calendar has them. Those that
// kRecurring writes in the book take its amounts and fall due on its next day.
const std::vector<ScheduleSpec> kSchedules = {
    // once
    {"County Tax Office", qdfTTDecrease, "Main Checking", nullptr, "Taxes", "Income Tax", qdfFTOnlyOnce, 1, 800, 1500, 0},
    {"Harbor Dental Care", qdfTTDecrease, "Visa Card", nullptr, "Healthcare", "Dental", qdfFTOnlyOnce, 1, 120, 300, 0},
    {"Lakeside Travel", qdfTTDecrease, "Visa Card", nullptr, "Holidays", "Accommodation", qdfFTOnlyOnce, 1, 600, 1500, 0},
    // daily
    {"Corner Bakery", qdfTTDecrease, "Wallet", nullptr, "Food", "Groceries", qdfFTDaily, 1, 3, 8, 2},
    {"Newsstand", qdfTTDecrease, "Wallet", nullptr, "Leisure", "Newpaper", qdfFTDaily, 3, 2, 4, 0},
    // weekly
    {"Fresh Market", qdfTTDecrease, "Joint Checking", nullptr, "Food", "Groceries", qdfFTWeekly, 1, 80, 160, 0},
    {"Kids' Allowance", qdfTTDecrease, "Wallet", nullptr, "Miscellaneous", "Allowance", qdfFTWeekly, 1, 10, 20, 0},
    {"Piano Teacher", qdfTTDecrease, "Main Checking", nullptr, "Education", "Piano Lessons", qdfFTWeekly, 1, 30, 45, 10},
    {"House Cleaning Co", qdfTTDecrease, "Joint Checking", nullptr, "Household", "Maintenance", qdfFTWeekly, 2, 60, 90, 0},
    {nullptr, qdfTTTransfer, "Main Checking", "Wallet", nullptr, nullptr, qdfFTWeekly, 1, 100, 150, 0},
    // every two weeks
    {"Northwind Traders", qdfTTIncrease, "Main Checking", nullptr, "Wages & Salary", "Net Pay", qdfFTBiweekly, 1, 2200, 2600, 0},
    {"Bright Horizons Childcare", qdfTTDecrease, "Main Checking", nullptr, "Childcare", "After School", qdfFTBiweekly, 1, 250, 400, 0},
    {nullptr, qdfTTTransfer, "Main Checking", "Emergency Savings", nullptr, nullptr, qdfFTBiweekly, 1, 200, 300, 0},
    {"Fabrikam Lawn Care", qdfTTDecrease, "Joint Checking", nullptr, "Household", "Maintenance", qdfFTBiweekly, 1, 40, 60, 6},
    // twice a month
    {"Contoso Consulting", qdfTTIncrease, "Joint Checking", nullptr, "Wages & Salary", "Net Pay", qdfFTSemimonthly, 1, 1500, 1900, 0},
    {nullptr, qdfTTTransfer, "Joint Checking", "Holiday Savings", nullptr, nullptr, qdfFTSemimonthly, 1, 50, 100, 0},
    {"City Fitness Club", qdfTTDecrease, "Visa Card", nullptr, "Leisure", "Sporting Events", qdfFTSemimonthly, 1, 25, 35, 0},
    // monthly
    {"Woodgrove Bank", qdfTTTransfer, "Main Checking", "Mortgage", nullptr, nullptr, qdfFTMonthly, 1, 1150, 1250, 0},
    {"Fabrikam Auto Finance", qdfTTTransfer, "Main Checking", "Car Loan", nullptr, nullptr, qdfFTMonthly, 1, 320, 380, 36},
    {"Lakeshore Student Loans", qdfTTTransfer, "Joint Checking", "Student Loan", nullptr, nullptr, qdfFTMonthly, 1, 150, 200, 48},
    {"Springfield Power", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Electricity", qdfFTMonthly, 1, 60, 140, 0},
    {"City Water Works", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Water & Sewage", qdfFTMonthly, 1, 30, 60, 0},
    {"Lakeside Telephone", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Telephone", qdfFTMonthly, 1, 40, 70, 0},
    {"StarView Cable", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Cable/Satellite/Pay TV", qdfFTMonthly, 1, 50, 90, 0},
    {"Springfield Waste", qdfTTDecrease, "Joint Checking", nullptr, "Bills", "Refuse Collection", qdfFTMonthly, 1, 20, 35, 0},
    {"Streamline Video", qdfTTDecrease, "Visa Card", nullptr, "Subscriptions", "Streaming", qdfFTMonthly, 1, 10, 18, 0},
    {"Metro Transit", qdfTTDecrease, "Master Card", nullptr, "Job Expense", "Non-Reimbursed", qdfFTMonthly, 1, 60, 90, 0},
    {nullptr, qdfTTTransfer, "Main Checking", "Visa Card", nullptr, nullptr, qdfFTMonthly, 1, 800, 1500, 0},
    {nullptr, qdfTTTransfer, "Joint Checking", "Brokerage Cash", nullptr, nullptr, qdfFTMonthly, 1, 300, 600, 0},
    {"Evergreen Insurance", qdfTTDecrease, "Main Checking", nullptr, "Insurance", "Health", qdfFTMonthly, 1, 180, 260, 0},
    {"Software House", qdfTTDecrease, "Business Checking", nullptr, "Subscriptions", "Software", qdfFTMonthly, 2, 20, 40, 0},
    // every two months
    {"Springfield Gas Co", qdfTTDecrease, "Main Checking", nullptr, "Bills", "Gas or Fuel Oil", qdfFTMonthly, 1, 40, 180, 0},
    {"Hair Studio", qdfTTDecrease, "Wallet", nullptr, "Personal Care", "Hair", qdfFTBimonthly, 1, 30, 60, 0},
    {"Pet Clinic", qdfTTDecrease, "Visa Card", nullptr, "Pet Care", "Vet's Bills", qdfFTBimonthly, 1, 50, 120, 0},
    // quarterly
    {"County Tax Office", qdfTTDecrease, "Main Checking", nullptr, "Taxes", "Real Estate Taxes", qdfFTQuarterly, 1, 600, 900, 0},
    {"Woodgrove Bank", qdfTTDecrease, "Main Checking", nullptr, "Bank Charges", "Service Charge", qdfFTQuarterly, 1, 5, 15, 0},
    {nullptr, qdfTTTransfer, "Business Checking", "Retirement Cash", nullptr, nullptr, qdfFTQuarterly, 1, 1500, 3000, 0},
    {"Northwind Traders", qdfTTIncrease, "Main Checking", nullptr, "Wages & Salary", "Bonus", qdfFTQuarterly, 1, 500, 1500, 0},
    // twice a year
    {"Evergreen Insurance", qdfTTDecrease, "Main Checking", nullptr, "Insurance", "Vehicles", qdfFTSemiannually, 1, 350, 600, 0},
    {"Bright Smile Dental", qdfTTDecrease, "Visa Card", nullptr, "Healthcare", "Dental", qdfFTSemiannually, 1, 80, 150, 0},
    {"Quick Lube Garage", qdfTTDecrease, "Master Card", nullptr, "Vehicles", "Maintenance", qdfFTSemiannually, 1, 60, 120, 0},
    // yearly
    {"Evergreen Insurance", qdfTTDecrease, "Main Checking", nullptr, "Insurance", "Home and Contents", qdfFTAnnually, 1, 600, 1100, 0},
    {"Motor Vehicle Office", qdfTTDecrease, "Main Checking", nullptr, "Taxes", "Other Taxes", qdfFTAnnually, 1, 150, 300, 0},
    {"Lakeside Travel", qdfTTDecrease, "Visa Card", nullptr, "Holidays", "Travel", qdfFTAnnually, 1, 1200, 2500, 0},
    {"Revenue Service", qdfTTIncrease, "Main Checking", nullptr, "Other Income", "Tax Refunds", qdfFTAnnually, 1, 300, 1200, 0},
    // every two years
    {"Passport Office", qdfTTDecrease, "Main Checking", nullptr, "Miscellaneous", "Legal", qdfFTBiannually, 1, 100, 160, 0},
    {"Evergreen Insurance", qdfTTDecrease, "Main Checking", nullptr, "Insurance", "Life", qdfFTBiannually, 1, 400, 700, 0},
    // every four weeks
    {"Fresh Pharmacy", qdfTTDecrease, "Joint Checking", nullptr, "Healthcare", "Prescriptions", qdfFTEveryFourWeeks, 1, 15, 40, 0},
    {nullptr, qdfTTTransfer, "Main Checking", "Health Savings", nullptr, nullptr, qdfFTEveryFourWeeks, 1, 50, 100, 0},
    {"Daily Herald", qdfTTDecrease, "Master Card", nullptr, "Leisure", "Newpaper", qdfFTEveryFourWeeks, 1, 12, 18, 0},
    // every four months
    {"Clean Air Heating", qdfTTDecrease, "Main Checking", nullptr, "Household", "Maintenance", qdfFTEveryFourMonths, 1, 90, 150, 0},
    {"Book Club", qdfTTDecrease, "Visa Card", nullptr, "Leisure", "Books & Magazines", qdfFTEveryFourMonths, 1, 25, 45, 0},
};
